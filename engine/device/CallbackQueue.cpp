/*
 * Holds callbacks until a later frame. Push tags each with the frame it came in, and RunDue moves
 * the older ones out of the shared list before calling them: one pushed in frame 7 runs at
 * RunDue(8).
 */
#include "engine/device/CallbackQueue.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::device {

void CallbackQueue::Push(std::int64_t frame, std::function<void()> callback) {
    _items.push_back({frame, std::move(callback), {}, false});
}

void CallbackQueue::Push(std::int64_t frame, std::function<void()> callback, const Object& owner) {
    _items.push_back({frame, std::move(callback), Ref<Object>(&owner), true});
}

void CallbackQueue::RunDue(std::int64_t frame) {
    // The calls run from this local list, since a callback may Push and so reallocate _items.
    std::vector<Item> due;
    auto split = std::stable_partition(_items.begin(), _items.end(),
                                       [frame](const Item& i) { return i.frame < frame; });
    due.assign(std::make_move_iterator(_items.begin()), std::make_move_iterator(split));
    _items.erase(_items.begin(), split);
    for (auto& item : due) {
        // An empty Ref alone is ambiguous: `owned` tells a dead owner from none.
        if (item.owned && !item.owner) continue;
        try {
            item.callback();
        } catch (const std::exception& e) {
            Log::Exception(e, "device callback");
        } catch (...) {
            Log::Error("device callback threw a non-standard exception");
        }
    }
}

}  // namespace engine::device
