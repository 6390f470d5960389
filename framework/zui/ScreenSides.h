#pragma once

namespace framework::zui {

// Where a hidden element waits: off one edge or corner of the canvas, or at a custom point.
enum class ScreenSides {
    Top = 0,
    Bottom = 1,
    Left = 2,
    Right = 3,
    TopLeftCorner = 4,
    TopRightCorner = 5,
    BotLeftCorner = 6,
    BotRightCorner = 7,
    Custom = 8,
};

}  // namespace framework::zui
