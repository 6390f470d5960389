#include "game/player/UserManager.h"

#include <stdexcept>

#include "engine/device/Application.h"
#include "engine/i18n/Localization.h"
#include "engine/json/Json.h"
#include "engine/loop/Engine.h"
#include "engine/util/WallClock.h"
#include "framework/core/Debugger.h"
#include "framework/core/StaticState.h"
#include "game/config/RemoteConfig.h"
#include "game/startup/DeviceStore.h"
#include "game/startup/LoadingTimeTracker.h"

namespace game {
namespace {

engine::Ref<UserManager>& Current() {
    static engine::Ref<UserManager> current;
    static const bool registered = [] {
        framework::StaticState::Register([] { current.Reset(); });
        return true;
    }();
    (void)registered;
    return current;
}

// A new record takes its starting values from the parsed remote table itself, with no built-in
// fallback, as the record always did.
int Initial(std::string_view key) {
    const auto initial = RemoteConfig::InitialData();
    if (initial) {
        if (auto found = initial->find(std::string(key)); found != initial->end()) return found->second;
    }
    throw std::out_of_range("InitialData key '" + std::string(key) + "' not found.");
}

}  // namespace

UserManager* UserManager::Instance() { return Current().Get(); }

void UserManager::Awake() {
    if (Current() && Current().Get() != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    Current() = this;
    langCode = engine::Engine::Current().GetSystem<engine::i18n::Localization>().LanguageCode();
}

void UserManager::OnDestroy() {
    if (Current().Get() == this) Current().Reset();
    BaseComponent::OnDestroy();
}

void UserManager::Init(const std::string& json) {
    LoadingTimeTracker::StartTimer("UserManager");
    try {
        user = GetOrCreateUser(json);
    } catch (...) {
        LoadingTimeTracker::EndTimer("UserManager");
        throw;
    }
    framework::Debugger::Log("UserManager loading time: " + std::to_string(LoadingTimeTracker::EndTimer("UserManager")));
}

std::shared_ptr<User> UserManager::GetOrCreateUser(const std::string& json) {
    std::shared_ptr<User> record;
    if (json.empty()) {
        record = std::make_shared<User>();
        record->_coin = DeviceStore::Keys().GetInt("coin", Initial("coin"));
        record->haptic = engine::Application::GetPlatform() != engine::device::Platform::Android;
        record->_hint = Initial("hint");
        record->_connect = Initial("connect");
        record->_pass = Initial("pass");
        record->_life = Initial("max_life");
        record->firstLogin = engine::WallClock::Now().Date();
    } else {
        try {
            record = std::make_shared<User>(engine::Json::Read<User>(json));
        } catch (const std::exception& error) {
            // The saved text is left as it is: nothing the player earned is overwritten.
            throw std::runtime_error(std::string("the saved player record cannot be read: ") + error.what());
        }
    }
    user = record;
    SaveUserData();
    ++record->appOpenCount;
    return record;
}

void UserManager::SaveUserData() {
    if (!user) return;
    DeviceStore::Keys().SetString(UserKey, engine::Json::Write(*user));
}

}  // namespace game
