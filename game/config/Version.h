#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace game {

// Dotted version texts compared part by part as numbers: 1.2.10 is older than 1.3.0, and a
// missing part counts as 0 (1.3 equals 1.3.0).
class Version {
public:
    // The numeric parts; none when a part is empty or not a whole number.
    static std::optional<std::vector<int>> Parse(std::string_view text);
    // Negative, 0 or positive as a is older than, equal to or newer than b.
    static int Compare(const std::vector<int>& a, const std::vector<int>& b);
};

}  // namespace game
