#pragma once

#include <string>

namespace game {

// The fixed curves behind the "better than" and "only n% beat" texts: piecewise linear in the
// level number, 99 and 0 beyond the last band.
class LevelPercentageService {
public:
    static float GetSuccessPercentage(int level);
    static float GetFailPercentage(int level);
    // Rounded to 2 decimals, ties to even, without trailing zeros: "65.36", "65.4", "99".
    static std::string Format(float percentage);
};

}  // namespace game
