#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/Member.h"
#include "engine/json/Value.h"
#include "engine/util/DateTime.h"

namespace game {

class UserManager;

// The player record, saved as JSON under "user" of the device store. This holds the saved form
// and the members start-up reads; the setters, refill and gifts come with the player record's
// own work.
class User {
public:
    static constexpr std::string_view InstallIdKey = "install_id";

    int appOpenCount = 0;
    bool haptic = true;
    bool sound = true;
    bool music = true;
    bool notification = true;
    // The day of the first start, local midnight.
    engine::DateTime firstLogin;
    // The start of the running refill interval.
    engine::DateTime lifeSpentAt;
    // Set while a level is in progress.
    std::optional<engine::DateTime> startGameLifeSpentAt;

    int Life() const { return _life; }
    int Coin() const { return _coin; }
    int Hint() const { return _hint; }
    int Connect() const { return _connect; }
    int Pass() const { return _pass; }
    // Whole days from the first start to the game clock's now.
    int ElapsedDays() const;
    // The level under "level_" + the current language's code, 1 when missing; read on every call.
    static int GetLevel();
    static void SetLevel(int level);
    // "no_ads" of the device store is 1.
    static bool HasNoAds();

    // The device id, kept once read (it is not saved with the record).
    std::string DeviceID();
    // The id of this installation in the settings cache's storage; made and stored on first use.
    static std::string InstallID();
    // The first analytics service's own id of this install.
    static std::string BBID();

    // The device id; made and stored when there is none yet.
    static std::string GetID();
    // True when the remote tester list exists and holds the device id.
    static bool IsTester();

    // Saved with the library's defaults (nulls written), plus "ElapsedDays", which reading ignores.
    static void ReadJson(const engine::json::Value& value, User& into);
    static engine::json::Value WriteJson(const User& from, engine::json::Style style);

private:
    friend class UserManager;

    int _coin = 0;
    int _hint = 0;
    int _connect = 0;
    int _pass = 0;
    int _life = 0;
    int _magnifierPoint = 0;
    std::string _deviceID;

public:
    static constexpr std::tuple JsonMembers{
        engine::json::Member("app_open_count", &User::appOpenCount),
        engine::json::Member("coin", &User::_coin),
        engine::json::Member("hint", &User::_hint),
        engine::json::Member("connect", &User::_connect),
        engine::json::Member("pass", &User::_pass),
        engine::json::Member("life", &User::_life),
        engine::json::Member("magPt", &User::_magnifierPoint),
        engine::json::Member("haptic", &User::haptic),
        engine::json::Member("sound", &User::sound),
        engine::json::Member("music", &User::music),
        engine::json::Member("notification", &User::notification),
        engine::json::Member("first_login", &User::firstLogin),
        engine::json::Member("life_spent_at", &User::lifeSpentAt),
        engine::json::Member("start_game_life_spent_at", &User::startGameLifeSpentAt),
    };
};

}  // namespace game
