#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/BaseComponent.h"
#include "game/player/User.h"

namespace game {

// The owner of the player record: start-up hands it the saved text once, and it keeps the one
// live record for the run. A second manager destroys its own object.
class UserManager : public framework::BaseComponent {
public:
    static constexpr std::string_view UserKey = "user";

    // The live manager, or null.
    static UserManager* Instance();

    // Null until Init made or loaded the record.
    std::shared_ptr<User> user;
    // The current language's code, set when the manager is created.
    std::string langCode;

    // Loads the record from its saved text, or makes a new one when the text is empty, and saves
    // it. Saved text that is not a player record throws and leaves both the manager and the saved
    // text as they were.
    void Init(const std::string& json);
    // Writes the record under "user".
    void SaveUserData();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<User> GetOrCreateUser(const std::string& json);
};

}  // namespace game
