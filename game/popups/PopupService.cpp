/*
 * Finds the scene's popups by type and tracks which are open. Initialize binds the service to the
 * current ZUIManager, whose open and close events keep activePopups up to date and are passed on
 * as application-wide events. Find searches the manager's holders on first request and caches the
 * result by type. Clear drops the caches and the binding, and Initialize has to run again to
 * follow a manager's events. All of it shares one state object, which is emptied when the static
 * state is reset.
 */
#include "game/popups/PopupService.h"

#include <algorithm>
#include <map>

#include "framework/core/Debugger.h"
#include "framework/core/StaticState.h"
#include "game/popups/PurchaseCompletedPopup.h"

namespace game {
namespace {

// Popups are held as Refs and tested before use, since a scene's components can be destroyed while
// this state lives on.
struct ServiceState {
    bool initialized = false;
    std::map<std::type_index, engine::Ref<engine::Component>> popups;
    std::vector<engine::Ref<engine::Component>> activePopups;
    engine::Ref<framework::zui::ZUIManager> manager;
    engine::EventToken opened = 0;
    engine::EventToken closed = 0;
    engine::Event<IPopup&> anyOpened;
    engine::Event<IPopup&> anyClosed;
    engine::Event<> cleared;
};

ServiceState& State() {
    static ServiceState state;
    // A static initializer runs once, so the reset is registered a single time however often State
    // is called.
    static const bool registered = [] {
        // Events are emptied in place rather than replaced, so an old token never names a new
        // subscription.
        framework::StaticState::Register([] {
            state.initialized = false;
            state.popups.clear();
            state.activePopups.clear();
            state.manager.Reset();
            state.opened = state.closed = 0;
            state.anyOpened.Clear();
            state.anyClosed.Clear();
            state.cleared.Clear();
        });
        return true;
    }();
    (void)registered;
    return state;
}

// The component on the holder's object that is a popup, or null.
engine::Component* PopupOn(const engine::GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        engine::Component* component = object.ComponentAt(i);
        if (component->IsAlive() && !component->IsPendingDestroy() && dynamic_cast<IPopup*>(component))
            return component;
    }
    return nullptr;
}

// Unsubscribes only while the manager is still alive; the tokens are zeroed either way, so a
// second call has nothing left to undo.
void Detach(ServiceState& state) {
    if (framework::zui::ZUIManager* manager = state.manager.Get()) {
        manager->OnAnyPopupOpened.Unsubscribe(state.opened);
        manager->OnAnyPopupClosed.Unsubscribe(state.closed);
    }
    state.manager.Reset();
    state.opened = state.closed = 0;
}

void OnOpened(framework::zui::Popup& holder) {
    engine::Component* popup = PopupOn(holder.GetGameObject());
    if (!popup) return;
    auto& open = State().activePopups;
    // A repeated open event does not list the popup twice, so one close is enough to remove it;
    // listeners are still told each time.
    if (std::find(open.begin(), open.end(), popup) == open.end()) open.emplace_back(popup);
    State().anyOpened.Raise(*dynamic_cast<IPopup*>(popup));
}

void OnClosed(framework::zui::Popup& holder) {
    engine::Component* popup = PopupOn(holder.GetGameObject());
    if (!popup) return;
    auto& open = State().activePopups;
    // Removed before the event is raised, so a listener that calls IsActive no longer counts this
    // popup.
    std::erase(open, engine::Ref<engine::Component>(popup));
    State().anyClosed.Raise(*dynamic_cast<IPopup*>(popup));
}

}  // namespace

engine::Event<IPopup&>& PopupService::AnyPopupOpened() {
    return State().anyOpened;
}
engine::Event<IPopup&>& PopupService::AnyPopupClosed() {
    return State().anyClosed;
}
engine::Event<>& PopupService::Cleared() {
    return State().cleared;
}

void PopupService::Initialize() {
    ServiceState& state = State();
    // Drops the earlier subscriptions first, so initializing again with the same manager does not
    // deliver each event twice.
    Detach(state);
    state.popups.clear();
    state.activePopups.clear();
    // Set even when the scene has no manager; Find then returns null on its own manager check.
    state.initialized = true;
    framework::zui::ZUIManager* manager = framework::zui::ZUIManager::Instance();
    if (!manager) {
        framework::Debugger::LogError("PopupService: this scene has no ZUIManager, so it has no popups");
        return;
    }
    state.manager = manager;
    state.opened = manager->OnAnyPopupOpened.Subscribe(OnOpened);
    state.closed = manager->OnAnyPopupClosed.Subscribe(OnClosed);
}

void PopupService::Clear() {
    ServiceState& state = State();
    // Raised first, while the caches and the manager binding are still in place for listeners. The
    // initialized flag stays set afterwards.
    state.cleared.Raise();
    state.popups.clear();
    state.activePopups.clear();
    Detach(state);
}

bool PopupService::IsInitialized() {
    return State().initialized;
}

engine::Component* PopupService::Find(std::type_index type, Finder finder) {
    ServiceState& state = State();
    if (!state.initialized) return nullptr;
    auto cached = state.popups.find(type);
    if (cached != state.popups.end()) {
        if (cached->second) return cached->second.Get();
        // A destroyed popup's entry has to go, because emplace below would not replace an existing
        // key.
        state.popups.erase(cached);
    }
    framework::zui::ZUIManager* manager = framework::zui::ZUIManager::Instance();
    if (!manager) return nullptr;
    // The first holder that the finder accepts wins. A failed search is not cached, so the next
    // call looks again.
    for (const auto& holder : manager->allPopups) {
        if (!holder) continue;
        if (engine::Component* found = finder(holder->GetGameObject())) {
            state.popups.emplace(type, found);
            return found;
        }
    }
    return nullptr;
}

PurchaseCompletedPopup* PopupService::GetPurchasePopup(std::vector<std::shared_ptr<Reward>> rewards,
                                                       std::string title) {
    auto* popup = GetPopup<PurchaseCompletedPopup>();
    if (!popup) {
        framework::Debugger::LogError("PopupService: this scene has no purchase summary to show \"" + title +
                                      "\"");
        return nullptr;
    }
    popup->Initialize(std::move(title), std::move(rewards));
    return popup;
}

PurchaseCompletedPopup* PopupService::GetPurchasePopup(std::shared_ptr<Reward> reward, std::string title) {
    return GetPurchasePopup(std::vector<std::shared_ptr<Reward>>{std::move(reward)}, std::move(title));
}

// Covers only popups that Find has cached, asking each whether it is visible; IsActive relies on
// the open and close events instead. A destroyed popup gives a null cast and is left out.
std::vector<IPopup*> PopupService::ActivePopups() {
    std::vector<IPopup*> visible;
    for (const auto& [type, popup] : State().popups) {
        auto* asPopup = dynamic_cast<IPopup*>(popup.Get());
        if (asPopup && asPopup->Visible()) visible.push_back(asPopup);
    }
    return visible;
}

bool PopupService::IsActive() {
    auto& open = State().activePopups;
    // A popup destroyed without a close event would otherwise stay in the list and keep the answer
    // true.
    std::erase_if(open, [](const auto& popup) { return !popup; });
    return !open.empty();
}

}  // namespace game
