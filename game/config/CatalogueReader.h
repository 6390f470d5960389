#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/LevelsData.h"

namespace game {

// Reads the three large default files (the levels, the groups and the group titles) straight
// from the parser's events into their tables: no document is built, so start-up pays for the
// text once. Only their plain shapes are read here; anything else (a member name in another
// case, a repeated name, a null or a number written as text where the file holds a number, a
// syntax error, invalid UTF-8) returns false with `into` left half-filled, and the caller reads
// the text the general way, which gives the same values or the same error.
class CatalogueReader {
public:
    static bool TryRead(std::string_view text, LevelsData& into);
    static bool TryRead(std::string_view text, std::map<std::string, std::vector<std::string>>& into);
    static bool TryRead(std::string_view text, std::map<std::string, std::string>& into);
};

}  // namespace game
