#pragma once

#include <string>

namespace game {

// The level-play messages on the application-wide bus.

// A level was won, or left through GoToMenuSubscriberMessage (IsWin false).
struct LevelResultMessage {
    bool IsWin = false;
    bool IsDaily = false;
};

// A won level and its number of groups.
struct GroupsFoundMessage {
    int Count = 0;
    bool IsDaily = false;
};

// Leave the level: Place is where the player left from, Reason one of GoToMenuState's.
struct GoToMenuSubscriberMessage {
    std::string Place;
    std::string Reason;
};

// The reasons a level is left for.
struct GoToMenuState {
    // To the menu.
    static constexpr const char* QuitGame = "quit_game";
    // The level again, or the menu when no life is left.
    static constexpr const char* TryToPass = "try_to_pass";
};

}  // namespace game
