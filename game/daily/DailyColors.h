#pragma once

#include "engine/core/Color.h"
#include "game/theme/ThemeMode.h"

namespace game::daily_colors {

// The calendar's colours, light then dark.
struct Pair {
    engine::Color light;
    engine::Color dark;
    engine::Color In(ThemeMode mode) const { return mode == ThemeMode::Dark ? dark : light; }
};

// The selected day's background ("#b75ee5"; a touch lighter on dark).
inline constexpr Pair Selected{engine::Color::FromBytes(0xb7, 0x5e, 0xe5), engine::Color::FromBytes(0xc4, 0x7a, 0xee)};
// A day still to come ("#A8AFB9").
inline constexpr Pair Future{engine::Color::FromBytes(0xa8, 0xaf, 0xb9), engine::Color::FromBytes(0x5a, 0x62, 0x70)};
// Any other day ("#637485").
inline constexpr Pair Day{engine::Color::FromBytes(0x63, 0x74, 0x85), engine::Color::FromBytes(0xc3, 0xcc, 0xd8)};

}  // namespace game::daily_colors
