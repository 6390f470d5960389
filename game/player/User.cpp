/*
 * Holds the player's record: counters, settings and dates that are read from and written to JSON,
 * beside values kept elsewhere, such as the level and no-ads in the device key store. The counter
 * setters go through Change, which tells subscribers the difference, while loading and the quit
 * check write the fields directly and stay silent. The device id is made on first demand and then
 * remembered.
 */
#include "game/player/User.h"

#include <algorithm>
#include <cmath>

#include "engine/i18n/Localization.h"
#include "engine/json/DateText.h"
#include "engine/json/JsonError.h"
#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/analytics/ProductAnalytics.h"
#include "engine/util/Guid.h"
#include "framework/aggregator/SubscriberService.h"
#include "framework/serialization/CacheSystem.h"
#include "game/clock/TimerController.h"
#include "game/config/RemoteConfig.h"
#include "game/player/GameUtilities.h"
#include "game/player/UserMessages.h"
#include "game/startup/DeviceStore.h"

namespace game {
namespace {

using engine::json::Reader;
using engine::json::Value;

// The level is kept per language: with the code "en" the key is "level_en", so switching the
// language switches to that language's own level.
std::string LevelKey() {
    return "level_" + engine::Engine::Current().GetSystem<engine::i18n::Localization>().LanguageCode();
}

// Sets the field and publishes the change; an equal value is silent.
template <class Message>
void Change(int& field, int value) {
    if (value == field) return;
    const int delta = value - field;
    // The field is set before publishing, so a subscriber that reads the user sees the new value;
    // going from 50 to 30 sends -20.
    field = value;
    framework::SubscriberService::Publish(Message{delta});
}

engine::DateTime ReadDate(const Value& value) {
    if (!value.is_string()) Reader::Fail("a date text", value);
    try {
        return engine::json::DateText::ReadRoundTrip(value.get_ref<const std::string&>());
    } catch (const std::exception& error) {
        // A parse failure becomes a JsonError, the type Member catches to put the member's name
        // into the message.
        throw engine::JsonError::Data("expected a date, got " + Reader::Describe(value) + " (" +
                                      error.what() + ")");
    }
}

bool ReadStrictBool(const Value& value) {
    // Nothing is converted: 1 or the text "true" fails here.
    if (!value.is_boolean()) Reader::Fail("true or false", value);
    return value.get<bool>();
}

// Reads one member when the object has it, naming it in the error.
template <class F>
void Member(const Value& object, const char* name, F&& read) {
    const auto found = object.find(name);
    // A missing member is no error and leaves the field at its present value.
    if (found == object.end()) return;
    try {
        read(*found);
    } catch (engine::JsonError& error) {
        error.PrependMember(name);
        throw;
    }
}

Value DateValue(engine::DateTime date) {
    return Value(engine::json::DateText::WriteRoundTrip(date));
}

}  // namespace

void User::SetCoin(int value) {
    Change<UserCoinSubscriberMessage>(_coin, value);
}
void User::SetHint(int value) {
    Change<UserHintSubscriberMessage>(_hint, value);
}
void User::SetConnect(int value) {
    Change<UserConnectSubscriberMessage>(_connect, value);
}
void User::SetPass(int value) {
    Change<UserPassSubscriberMessage>(_pass, value);
}

void User::SetLife(int value) {
    const int max = RemoteConfig::GetInitial("max_life");
    // With a maximum of 5, 7 is stored as 5 and -1 as 0; the inner max keeps the upper bound from
    // falling below 0, which std::clamp does not allow.
    Change<UserLifeSubscriberMessage>(_life, std::clamp(value, 0, std::max(max, 0)));
}

void User::SetMagnifierPoint(int value) {
    // Below the unlock level the points stay as they are and no message goes out.
    if (GetLevel() < RemoteConfig::GetGameConfig("magnifier_unlock_level")) return;
    const int max = RemoteConfig::GetGameConfig("magnifier_required_points");
    Change<UserMagnifierPointSubscriberMessage>(_magnifierPoint, std::clamp(value, 0, std::max(max, 0)));
}

int User::ElapsedDays() const {
    const engine::DateTime first =
        first_login.Kind() == engine::DateTimeKind::Local ? first_login.ToUniversalTime() : first_login;
    // Floor rounds down on both sides of zero: 1.9 days give 1, and a clock half a day before the
    // first login gives -1, where the cast alone would give 0.
    return static_cast<int>(std::floor((TimerController::Now() - first).TotalDays()));
}

int User::GetLevel() {
    return DeviceStore::Keys().GetInt(LevelKey(), 1);
}

void User::SetLevel(int level) {
    DeviceStore::Keys().SetInt(LevelKey(), level);
}

void User::SetNoAds(bool noAds) {
    DeviceStore::Keys().SetInt(NoAdsKey, noAds ? 1 : 0);
    // Published on every call, even for an unchanged value, and after the store, so HasNoAds
    // already gives the new answer to a subscriber.
    framework::SubscriberService::Publish(UserNoAdsSubscriberMessage{noAds});
}

bool User::HasNoAds() {
    return DeviceStore::Keys().GetInt(NoAdsKey, 0) == 1;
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
    // The list is checked before the id is asked for, so without a list no device id is made here.
    if (!testers) return false;
    const std::string id = GetID();
    return std::find(testers->begin(), testers->end(), id) != testers->end();
}

void User::CheckUserApplicationQuit() {
    if (!start_game_life_spent_at) return;
    const int stored = _life;
    _life = std::max(stored - 1, 0);
    // With a maximum of 5, a full 5 drops to 4 and life_spent_at takes the game's start; 3 drops
    // to 2 and the earlier date stays. The comparison uses the stored count because _life has
    // already changed.
    if (stored == RemoteConfig::GetInitial("max_life")) life_spent_at = *start_game_life_spent_at;
    // Cleared so that a second call takes no further life.
    start_game_life_spent_at.reset();
}

// Writes straight into the fields, so no messages go out and no limits apply; a member that fails
// throws and leaves those read before it already changed.
void User::ReadJson(const Value& value, User& into) {
    if (!value.is_object()) Reader::Fail("an object for the player record", value);
    const auto integer = [](int& field) {
        return [&field](const Value& v) { field = Reader::ReadInteger<int>(v); };
    };
    const auto flag = [](bool& field) { return [&field](const Value& v) { field = ReadStrictBool(v); }; };
    Member(value, "app_open_count", integer(into.app_open_count));
    Member(value, "coin", integer(into._coin));
    Member(value, "hint", integer(into._hint));
    Member(value, "connect", integer(into._connect));
    Member(value, "pass", integer(into._pass));
    Member(value, "life", integer(into._life));
    Member(value, "magPt", integer(into._magnifierPoint));
    Member(value, "haptic", flag(into.haptic));
    Member(value, "sound", flag(into.sound));
    Member(value, "music", flag(into.music));
    Member(value, "notification", flag(into.notification));
    Member(value, "first_login", [&](const Value& v) { into.first_login = ReadDate(v); });
    Member(value, "life_spent_at", [&](const Value& v) { into.life_spent_at = ReadDate(v); });
    Member(value, "start_game_life_spent_at", [&](const Value& v) {
        // Of the three dates only this one may be null, which reads as no start being held.
        if (v.is_null()) {
            into.start_game_life_spent_at.reset();
        } else {
            into.start_game_life_spent_at = ReadDate(v);
        }
    });
}

Value User::WriteJson(const User& from, engine::json::Style) {
    Value object = Value::object();
    const auto add = [&object](const char* name, Value member) {
        engine::json::Writer::Append(object, name, std::move(member));
    };
    add("app_open_count", from.app_open_count);
    add("coin", from._coin);
    add("hint", from._hint);
    add("connect", from._connect);
    add("pass", from._pass);
    add("life", from._life);
    add("magPt", from._magnifierPoint);
    add("haptic", from.haptic);
    add("sound", from.sound);
    add("music", from.music);
    add("notification", from.notification);
    add("first_login", DateValue(from.first_login));
    add("life_spent_at", DateValue(from.life_spent_at));
    add("start_game_life_spent_at",
        from.start_game_life_spent_at ? DateValue(*from.start_game_life_spent_at) : Value(nullptr));
    // Worked out from the clock at the moment of writing; ReadJson does not take it back.
    add("ElapsedDays", from.ElapsedDays());
    return object;
}

}  // namespace game
