#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine::device {

// Callbacks that must never run inside the call that asked for them. Each one runs on a later
// frame than the one it was queued in, in queuing order; one whose owner died is dropped.
class CallbackQueue {
public:
    void Push(std::int64_t frame, std::function<void()> callback);
    void Push(std::int64_t frame, std::function<void()> callback, const Object& owner);

    // Runs every callback queued before `frame`. A callback queued meanwhile waits its turn;
    // one that throws is logged and the rest still run.
    void RunDue(std::int64_t frame);

    std::size_t Count() const { return _items.size(); }

private:
    struct Item {
        std::int64_t frame;
        std::function<void()> callback;
        Ref<Object> owner;
        bool owned;
    };
    std::vector<Item> _items;
};

}  // namespace engine::device
