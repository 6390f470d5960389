#pragma once

#include <string>

namespace game {

// One word of a level with its identity, so two groups may share a text: the group's position in
// the level and the word's position in that group.
struct BoardWord {
    int group = 0;
    int index = 0;
    std::string text;

    bool operator==(const BoardWord&) const = default;
};

}  // namespace game
