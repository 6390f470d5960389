/*
 * Holds the theme choice, its change event and the manager instance in one shared state behind
 * static methods. Reads and writes go to the installed store, or to an in-memory value when there
 * is none.
 */
#include "game/theme/ThemeManager.h"

#include "engine/storage/DeviceKeys.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"

namespace game {
namespace {

struct ThemeState {
    engine::Ref<ThemeManager> instance;
    std::shared_ptr<engine::KeyValueStore> store;
    int unsaved = 0;  // the choice while there is no store
    bool reportedNoStore = false;
    engine::Event<ThemeMode> changed;
};

ThemeState& State() {
    // The callback puts each field back to its starting value; a new field in ThemeState needs a
    // line here too, or it survives a reset.
    static framework::ResettableStatic<ThemeState> stateHolder([](ThemeState& state) {
        state.instance.Reset();
        state.store.reset();
        state.unsaved = 0;
        state.reportedNoStore = false;
        state.changed.Clear();
    });
    ThemeState& state = stateHolder.Get();
    return state;
}

bool HasStore() {
    ThemeState& state = State();
    if (state.store) return true;
    if (!state.reportedNoStore) {
        state.reportedNoStore = true;
        framework::Debugger::Log(
            "ThemeManager: no key-value store is installed; the theme lasts for this run only");
    }
    return false;
}

}  // namespace

engine::Event<ThemeMode>& ThemeManager::ThemeChanged() {
    return State().changed;
}

ThemeManager* ThemeManager::Instance() {
    return State().instance.Get();
}

void ThemeManager::UseStore(std::shared_ptr<engine::KeyValueStore> store) {
    // Replaces the store only: no event is raised, and a choice held in unsaved is not carried
    // over.
    State().store = std::move(store);
}

ThemeMode ThemeManager::Current() {
    const int stored = HasStore() ? State().store->Device().GetInt(ThemeKey, 0) : State().unsaved;
    return static_cast<ThemeMode>(stored);
}

void ThemeManager::SetCurrent(ThemeMode mode) {
    if (HasStore()) {
        State().store->Device().SetInt(ThemeKey, static_cast<int>(mode));
    } else {
        State().unsaved = static_cast<int>(mode);
    }
}

void ThemeManager::SetTheme(ThemeMode mode) {
    if (mode == Current()) return;
    SetCurrent(mode);
    // Raised after storing, so a subscriber that calls Current() already sees the new mode.
    State().changed.Raise(mode);
}

void ThemeManager::Awake() {
    State().instance = this;
}

void ThemeManager::OnStarted() {
    BaseComponent::OnStarted();
    // Climbs to the topmost parent, because keeping an object across scene loads works on root
    // objects; the whole hierarchy stays with it.
    engine::GameObject* root = &GetGameObject();
    while (root->Parent()) root = root->Parent();
    engine::DontDestroyOnLoad(root);
}

void ThemeManager::OnDestroy() {
    // A later Awake replaces the instance, so an older manager being destroyed must not clear the
    // newer one.
    if (State().instance.Get() == this) State().instance.Reset();
    BaseComponent::OnDestroy();
}

}  // namespace game
