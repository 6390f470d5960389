/*
 * Stores a differing value before raising, so listeners already read it.
 */
#include "framework/ui/SliderData.h"

namespace framework {

void SliderData::SetValue(int value) {
    if (value == _value) return;
    _value = value;
    ValueChanged.Raise(value);
}

}  // namespace framework
