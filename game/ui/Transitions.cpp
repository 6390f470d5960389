/*
 * Finds the transition that covers a scene change, going from the current holder to its fade to
 * that fade's component, and gives a dummy at the first gap. Awake makes a holder current and
 * OnDestroy withdraws it.
 */
#include "game/ui/Transitions.h"

#include <memory>

#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"

namespace game {
namespace {

struct TransitionsState {
    engine::Ref<Transitions> instance;
    // For scenes without a holder.
    std::unique_ptr<DummyTransition> fallback;
};

TransitionsState& State() {
    static framework::ResettableStatic<TransitionsState> stateHolder;
    TransitionsState& state = stateHolder.Get();
    return state;
}

}  // namespace

Transitions* Transitions::Instance() {
    return State().instance.Get();
}

void Transitions::Awake() {
    State().instance = this;
}

void Transitions::OnDestroy() {
    // A later holder may already have taken the place, and the old one's end must not clear it.
    if (State().instance.Get() == this) State().instance.Reset();
    BaseComponent::OnDestroy();
}

ITransition& Transitions::Fade() {
    TransitionsState& state = State();
    Transitions* transitions = state.instance.Get();
    if (!transitions) {
        framework::Debugger::LogError("Transitions: this scene has none; the fade completes at once");
        // Kept in the state because the caller gets a reference, which must outlive this call.
        if (!state.fallback) state.fallback = std::make_unique<DummyTransition>();
        return *state.fallback;
    }
    // An unset fade is allowed, so nothing is logged here.
    if (!transitions->fade) return transitions->_fadeDummy;
    if (ITransition* transition = transitions->fade->Transition()) return *transition;
    framework::Debugger::LogError(transitions->fade->GetGameObject().Path() +
                                  ": the fade has no transition; it completes at once");
    return transitions->_fadeDummy;
}

}  // namespace game
