#pragma once

#include <functional>
#include <utility>

#include "engine/core/Ref.h"

namespace game {

// What runs when an ad is over. Bound to an owner, it is dropped once the owner is destroyed,
// so an ad never calls into a screen that has gone.
class AdCallback {
public:
    AdCallback() = default;
    AdCallback(std::function<void()> callback) : _callback(std::move(callback)) {}
    AdCallback(std::function<void()> callback, const engine::Object& owner)
        : _callback(std::move(callback)), _owner(&owner), _owned(true) {}

    // Whether Invoke would call anything.
    bool IsLive() const { return _callback && (!_owned || _owner); }
    void Invoke() const {
        if (IsLive()) _callback();
    }

private:
    std::function<void()> _callback;
    engine::Ref<engine::Object> _owner;
    bool _owned = false;
};

}  // namespace game
