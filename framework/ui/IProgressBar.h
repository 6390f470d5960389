#pragma once

namespace framework {

// What a slider-data mirror drives: the game's progress bar, which refreshes its text on each call.
class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    virtual void SetMin(int value) = 0;
    virtual void SetMax(int value) = 0;
    virtual void SetValue(int value) = 0;
};

}  // namespace framework
