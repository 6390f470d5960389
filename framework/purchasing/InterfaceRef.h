#pragma once

#include "engine/core/Ref.h"

namespace framework {

// A weak handle to something known by one of its interfaces (an item, a service): reads empty
// once the engine object behind it is destroyed. A target that is no engine object cannot be
// watched, so the handle stays empty; callers refuse such targets.
template <class T>
class InterfaceRef {
public:
    InterfaceRef() = default;
    explicit InterfaceRef(T* target)
        : _object(dynamic_cast<const engine::Object*>(target)), _target(_object ? target : nullptr) {}

    T* Get() const { return _object ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        _object.Reset();
        _target = nullptr;
    }

    // Identity, alive or not.
    bool Is(const T* other) const { return _target == other; }

private:
    engine::Ref<engine::Object> _object;
    T* _target = nullptr;
};

}  // namespace framework
