#pragma once

#include <vector>

namespace framework::zui {

// An authored curve: keys joined by cubic Hermite segments, flat outside the first and last key.
// The default is the straight line from (0, 0) to (1, 1).
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() : _keys{{0, 0, 1, 1}, {1, 1, 1, 1}} {}
    // Keys are sorted by time; an empty list evaluates to 0 everywhere.
    explicit AnimationCurve(std::vector<Key> keys);

    const std::vector<Key>& Keys() const { return _keys; }
    float Evaluate(float time) const;

private:
    std::vector<Key> _keys;
};

}  // namespace framework::zui
