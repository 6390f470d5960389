/*
 * Splits version texts into integers and orders the resulting lists from the first part on.
 */
#include "game/config/Version.h"

#include <algorithm>
#include <charconv>

namespace game {

std::optional<std::vector<int>> Version::Parse(std::string_view text) {
    std::vector<int> parts;
    while (true) {
        const std::size_t dot = text.find('.');
        // Without a dot, find gives npos and substr takes the whole rest as the last part.
        const std::string_view part = text.substr(0, dot);
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Rejects "1..2" and a trailing dot as empty parts, "3b" by the end check and "-1" by the
        // sign; a number too large for int fails through error.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0)
            return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) return parts;
        text.remove_prefix(dot + 1);
    }
}

int Version::Compare(const std::vector<int>& a, const std::vector<int>& b) {
    const std::size_t count = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int x = i < a.size() ? a[i] : 0;
        const int y = i < b.size() ? b[i] : 0;
        // The first difference decides: {1, 2, 10} against {1, 3} stops at 2 < 3 and gives -1.
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace game
