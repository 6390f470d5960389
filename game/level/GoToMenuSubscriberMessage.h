#pragma once

#include <string>

namespace game {

// The two ways a level is left through its popups.
struct GoToMenuState {
    static constexpr const char* QuitGame = "quit_game";
    static constexpr const char* TryToPass = "try_to_pass";
};

// Ends the level on the application-wide bus: where the player left from and why.
struct GoToMenuSubscriberMessage {
    std::string Place;
    std::string Reason;
};

}  // namespace game
