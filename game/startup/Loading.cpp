#include "game/startup/Loading.h"

#include "framework/core/StaticState.h"

namespace game {
namespace {

engine::Ref<Loading>& Current() {
    static engine::Ref<Loading> current;
    static const bool registered = [] {
        framework::StaticState::Register([] { current.Reset(); });
        return true;
    }();
    (void)registered;
    return current;
}

engine::GameObject* GroupOf(Loading* overlay) {
    return overlay ? overlay->group.Get() : nullptr;
}

}  // namespace

void Loading::Show() {
    if (engine::GameObject* shown = GroupOf(Current().Get()); shown && !shown->ActiveSelf())
        shown->SetActive(true);
}

void Loading::Hide() {
    if (engine::GameObject* shown = GroupOf(Current().Get()); shown && shown->ActiveSelf())
        shown->SetActive(false);
}

bool Loading::IsShown() {
    const engine::GameObject* shown = GroupOf(Current().Get());
    return shown && shown->ActiveInHierarchy();
}

void Loading::Awake() {
    Current() = this;
}

void Loading::OnDestroy() {
    if (Current().Get() == this) Current().Reset();
    BaseUIComponent::OnDestroy();
}

}  // namespace game
