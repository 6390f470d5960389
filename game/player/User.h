#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Value.h"
#include "engine/util/DateTime.h"

namespace game {

class UserManager;

// The player record, saved as JSON under "user" of the device store. The setters publish the
// value-change messages but never save: whoever changes the record saves it.
class User {
public:
    static constexpr std::string_view InstallIdKey = "install_id";
    static constexpr std::string_view NoAdsKey = "no_ads";
    // The coin balance of older installations; read once for a new record, never written.
    static constexpr std::string_view LegacyCoinKey = "coin";

    // Raised in memory after the start-up save, so the stored count lags by one.
    int app_open_count = 0;
    bool haptic = true;
    bool sound = true;
    bool music = true;
    bool notification = true;
    // The day of the first start, local midnight.
    engine::DateTime first_login;
    // The start of the running refill interval.
    engine::DateTime life_spent_at;
    // When the level in progress started; none while no level is in progress.
    std::optional<engine::DateTime> start_game_life_spent_at;

    int Coin() const { return _coin; }
    int Hint() const { return _hint; }
    int Connect() const { return _connect; }
    int Pass() const { return _pass; }
    int Life() const { return _life; }
    int MagnifierPoint() const { return _magnifierPoint; }
    // No clamp; an equal value is silent.
    void SetCoin(int value);
    void SetHint(int value);
    void SetConnect(int value);
    void SetPass(int value);
    // Clamped to [0, max_life].
    void SetLife(int value);
    // Ignored below "magnifier_unlock_level"; clamped to [0, "magnifier_required_points"].
    void SetMagnifierPoint(int value);

    // Whole days from the first start to the game clock's now, rounded down.
    int ElapsedDays() const;
    // The level under "level_" + the current language's code, 1 when missing; read on every call.
    static int GetLevel();
    static void SetLevel(int level);
    // Writes "no_ads" and publishes the flag, also when it did not change.
    static void SetNoAds(bool noAds);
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

    // A level left by closing the application costs one life; run only on a loaded record.
    void CheckUserApplicationQuit();

    // Missing keys keep the constructor values; a key of the wrong kind, or a value that is not
    // an object, throws engine::JsonError. "ElapsedDays" is ignored.
    static void ReadJson(const engine::json::Value& value, User& into);
    // The keys in the record's order, nulls written, dates in round-trip form by kind, then
    // "ElapsedDays".
    static engine::json::Value WriteJson(const User& from, engine::json::Style style = {});

private:
    friend class UserManager;

    int _coin = 0;
    int _hint = 0;
    int _connect = 0;
    int _pass = 0;
    int _life = 0;
    int _magnifierPoint = 0;
    std::string _deviceID;
};

}  // namespace game
