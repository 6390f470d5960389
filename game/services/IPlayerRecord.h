#pragma once

#include <string>

#include "engine/util/DateTime.h"

namespace game {

// What the services read and write of the player record. The record's owner implements it; the
// services hold it only for the length of a call.
class IPlayerRecord {
public:
    virtual ~IPlayerRecord() = default;

    virtual int GetLevel() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual int Coin() const = 0;
    virtual int Hint() const = 0;
    virtual int Connect() const = 0;
    virtual int Pass() const = 0;
    // Whole days since the first login, on the game clock.
    virtual int ElapsedDays() const = 0;
    virtual std::string DeviceID() = 0;
    virtual std::string InstallID() = 0;
    // The first analytics service's own id of this install.
    virtual std::string BBID() const = 0;
    virtual bool HasNoAds() const = 0;
    virtual bool IsTester() const = 0;
    virtual engine::DateTime FirstLogin() const = 0;
    // The player's local-notification setting.
    virtual bool Notification() const = 0;
    virtual void SetNotification(bool on) = 0;
    virtual void SaveUserData() = 0;
};

}  // namespace game
