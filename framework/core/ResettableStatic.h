#pragma once

#include "framework/core/StaticState.h"

namespace framework {

// A function-local static that StaticState::ResetAll returns to its first-use state: a fresh T,
// or what the given reset makes of the held value.
//     static framework::ResettableStatic<engine::Ref<App>> current;
//     return current.Get();
template <typename T>
class ResettableStatic {
public:
    ResettableStatic() : ResettableStatic([](T& value) { value = T{}; }) {}
    explicit ResettableStatic(void (*reset)(T&)) {
        StaticState::Register([this, reset] { reset(_value); });
    }
    ResettableStatic(const ResettableStatic&) = delete;
    ResettableStatic& operator=(const ResettableStatic&) = delete;

    T& Get() { return _value; }

private:
    T _value{};
};

}  // namespace framework
