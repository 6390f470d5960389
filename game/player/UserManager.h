#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "framework/core/BaseComponent.h"
#include "game/player/User.h"

namespace framework {
class VibrationManager;
}

namespace game {

// The owner of the player record: start-up hands it the saved text once, and it keeps the one
// live record for the run, refills lives and grants the installation gifts. A second manager
// destroys its own object.
class UserManager : public framework::BaseComponent {
public:
    static constexpr std::string_view UserKey = "user";
    // A saved record that cannot be read is kept under this prefix + a UTC stamp.
    static constexpr std::string_view UnreadableKeyPrefix = "user_unreadable_";
    // Beside a gift's claim key: the indices of its rewards already granted.
    static constexpr std::string_view GrantedSuffix = "|granted";

    // The live manager, or null.
    static UserManager* Instance();
    // The live record, or null before Init.
    static User* Record();

    // Null until Init made or loaded the record.
    std::shared_ptr<User> user;
    // The current language's code, set when the manager is created.
    std::string langCode;
    // Set in the scene; installed as the haptics service when the manager starts.
    engine::Ref<framework::VibrationManager> vibrationManager;

    // Loads the record from its saved text, or makes a new one when the text is empty, and saves
    // it. Text that is not a player record is logged and kept under UnreadableKeyPrefix + a UTC
    // stamp, and a new record starts.
    void Init(const std::string& json);
    // Writes the record under "user".
    void SaveUserData();
    // Adds the lives that refilled since life_spent_at, keeping the part of an interval that ran.
    void CheckLifeFill();
    // Grants the first pending installation gift. Each reward is recorded as granted together
    // with its save; one that throws is logged and retried by the next call, and the gift is
    // marked claimed only when every reward of it was granted. What the call granted is queued
    // as a "Your Gift!" summary at the front of layer 0.
    void ExecuteUserGifts();

protected:
    void Awake() override;
    void OnStarted() override;
    void OnDestroy() override;

private:
    std::shared_ptr<User> GetOrCreateUser(const std::string& json);
    std::shared_ptr<User> NewUser();
    static void KeepUnreadable(const std::string& json, const std::exception& error);
};

}  // namespace game
