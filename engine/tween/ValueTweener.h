#pragma once

#include <functional>
#include <optional>

#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweener.h"

namespace engine::tween {

// Drives one value through a getter and a setter: the building block of every kind that
// moves, sizes, scales, rotates, fades or colours something.
template <TweenableValue T>
class ValueTweener final : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTweener(Getter getter, Setter setter, T end, double duration)
        : Tweener(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

private:
    void Capture(TweenRandom& /*random*/) override {
        _start = _getter();
        _finish = _relative ? value::Add(_start, _end) : _end;
        _change = value::Sub(_finish, _start);
    }

    void ApplyFraction(float eased, int increments) override {
        // The exact end value at the end, free of rounding in start + change.
        T v = (eased == 1 && increments == 0)
                  ? _finish
                  : value::Add(_start, value::Scale(_change, eased + static_cast<float>(increments)));
        if (_snapping) v = value::Snap(v);
        _setter(v);
    }

    std::optional<float> Distance() const override { return value::Length(_change); }

    Getter _getter;
    Setter _setter;
    T _end;
    T _start{};
    T _finish{};
    T _change{};
};

}  // namespace engine::tween
