#include "game/player/User.h"

#include <algorithm>
#include <cmath>

#include "engine/i18n/Localization.h"
#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "engine/loop/Engine.h"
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
    const std::string& code = engine::Engine::Current().GetSystem<engine::i18n::Localization>().LanguageCode();
    return DeviceStore::Keys().GetInt("level_" + code, 1);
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

void User::ReadJson(const engine::json::Value& value, User& into) { engine::json::Reader::ReadRecord(value, into); }

engine::json::Value User::WriteJson(const User& from, engine::json::Style style) {
    engine::json::Value object = engine::json::Value::object();
    engine::json::Writer::WriteMembers(from, style, object, false);
    engine::json::Writer::Append(object, "ElapsedDays", engine::json::Value(from.ElapsedDays()));
    return object;
}

}  // namespace game
