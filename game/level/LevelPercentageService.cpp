/*
 * Turns a level number into a success or fail percentage by finding its band and interpolating
 * between the band's ends, then formats such a value as short text. Success rises and fail falls
 * within a band.
 */
#include "game/level/LevelPercentageService.h"

#include <cmath>
#include <cstdio>

namespace game {
namespace {

struct Band {
    int first;
    int last;
    double successBase;
    double successSpan;
    double failBase;
    double failSpan;
};

// Each band needs more than one level, because Progress divides by last minus first.
constexpr Band Bands[] = {
    {1, 100, 50, 10, 50, 10}, {101, 200, 61, 9, 39, 9},      {201, 300, 71, 7, 29, 7},
    {301, 400, 79, 5, 21, 5}, {401, 600, 85, 4, 15, 4},      {601, 800, 90, 3, 10, 3},
    {801, 1000, 94, 2, 6, 2}, {1001, 1500, 97, 0.5, 3, 1.5}, {1501, 2000, 97, 1.5, 1, 0.9},
};

const Band* Find(int level) {
    for (const Band& band : Bands) {
        if (level >= band.first && level <= band.last) return &band;
    }
    return nullptr;
}

double Progress(const Band& band, int level) {
    // The casts matter: integer division would give 0 for every level but the band's last. Level
    // 50 gives 49/99, so success is about 54.95.
    return static_cast<double>(level - band.first) / static_cast<double>(band.last - band.first);
}

}  // namespace

float LevelPercentageService::GetSuccessPercentage(int level) {
    const Band* band = Find(level);
    if (!band) return 99;
    return static_cast<float>(band->successBase + Progress(*band, level) * band->successSpan);
}

float LevelPercentageService::GetFailPercentage(int level) {
    const Band* band = Find(level);
    if (!band) return 0;
    return static_cast<float>(band->failBase - Progress(*band, level) * band->failSpan);
}

std::string LevelPercentageService::Format(float percentage) {
    // nearbyint follows the default rounding mode, which rounds ties to even.
    const double rounded = std::nearbyint(static_cast<double>(percentage) * 100) / 100;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    // The loop above stops at the point, so "99.00" ends as "99" and "100.00" keeps its
    // whole-number zeros.
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace game
