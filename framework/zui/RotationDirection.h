#pragma once

namespace framework::zui {

// Which way a rotation motion turns (clockwise lowers the angle).
enum class RotationDirection {
    ClockWise = 0,
    AntiClockWise = 1,
};

}  // namespace framework::zui
