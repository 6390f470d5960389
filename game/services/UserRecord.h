#pragma once

#include "game/services/IPlayerRecord.h"

namespace game {

// The services' view of the live player record of UserManager.
class UserRecord final : public IPlayerRecord {
public:
    // Whether the manager holds a record yet.
    static bool Exists();

    int GetLevel() const override;
    void SetLevel(int level) override;
    int Coin() const override;
    int Hint() const override;
    int Connect() const override;
    int Pass() const override;
    int ElapsedDays() const override;
    std::string DeviceID() override;
    std::string InstallID() override;
    std::string BBID() const override;
    bool HasNoAds() const override;
    bool IsTester() const override;
    engine::DateTime FirstLogin() const override;
    bool Notification() const override;
    void SetNotification(bool on) override;
    void SaveUserData() override;
};

}  // namespace game
