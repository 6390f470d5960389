#pragma once

namespace framework {

// The phones whose safe areas can be simulated inside an editor.
enum class SimulationDeviceType {
    None = 0,
    iPhoneX = 1,
    iPhoneXsMax = 2,
    Pixel3XL_LSL = 3,
    Pixel3XL_LSR = 4
};

}  // namespace framework
