#pragma once

#include "engine/core/Event.h"
#include "framework/core/BaseComponent.h"

namespace framework {

// A bounded integer kept on a scene object. Nothing clamps Value into Min..Max.
class SliderData : public BaseComponent {
public:
    // Raised with the new value when it changes.
    engine::Event<int> ValueChanged;

    int Value() const { return _value; }
    void SetValue(int value);
    int Min() const { return _min; }
    void SetMin(int value) { _min = value; }
    int Max() const { return _max; }
    void SetMax(int value) { _max = value; }

private:
    int _value = 0;
    int _min = 0;
    int _max = 5;
};

}  // namespace framework
