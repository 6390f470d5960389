#include "game/player/User.h"

#include <algorithm>
#include <cmath>

#include "engine/i18n/Localization.h"
#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/analytics/ProductAnalytics.h"
#include "engine/util/Guid.h"
#include "framework/serialization/CacheSystem.h"
#include "game/clock/TimerController.h"
#include "game/config/RemoteConfig.h"
#include "game/player/GameUtilities.h"
#include "game/startup/DeviceStore.h"

namespace game {

int User::ElapsedDays() const {
    const engine::DateTime first =
        firstLogin.Kind() == engine::DateTimeKind::Local ? firstLogin.ToUniversalTime() : firstLogin;
    return static_cast<int>(std::floor((TimerController::Now() - first).TotalDays()));
}

int User::GetLevel() {
    const std::string& code =
        engine::Engine::Current().GetSystem<engine::i18n::Localization>().LanguageCode();
    return DeviceStore::Keys().GetInt("level_" + code, 1);
}

void User::SetLevel(int level) {
    const std::string& code =
        engine::Engine::Current().GetSystem<engine::i18n::Localization>().LanguageCode();
    DeviceStore::Keys().SetInt("level_" + code, level);
}

bool User::HasNoAds() {
    return DeviceStore::Keys().GetInt("no_ads", 0) == 1;
}

std::string User::DeviceID() {
    if (_deviceID.empty()) _deviceID = GetID();
    return _deviceID;
}

std::string User::InstallID() {
    framework::IDataStorage& storage = framework::CacheSystem::DataStorage();
    if (storage.HasKey(InstallIdKey)) return storage.Read<std::string>(InstallIdKey, "");
    const std::string id = engine::Guid::NewGuid().ToString();
    storage.Write<std::string>(InstallIdKey, id);
    return id;
}

std::string User::BBID() {
    return engine::Engine::Current().GetSystem<engine::sdk::ProductAnalytics>().UserId();
}

std::string User::GetID() {
    std::string id = GameUtilities::GetDeviceID();
    return id.empty() ? GameUtilities::SetRandomDeviceID() : id;
}

bool User::IsTester() {
    const auto testers = RemoteConfig::Testers();
    if (!testers) return false;
    const std::string id = GetID();
    return std::find(testers->begin(), testers->end(), id) != testers->end();
}

void User::ReadJson(const engine::json::Value& value, User& into) {
    engine::json::Reader::ReadRecord(value, into);
}

engine::json::Value User::WriteJson(const User& from, engine::json::Style style) {
    engine::json::Value object = engine::json::Value::object();
    engine::json::Writer::WriteMembers(from, style, object, false);
    engine::json::Writer::Append(object, "ElapsedDays", engine::json::Value(from.ElapsedDays()));
    return object;
}

}  // namespace game
