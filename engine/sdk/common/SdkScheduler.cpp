/*
 * Holds callbacks until a later frame and a due time, then runs them in order. After stamps each
 * one through Add with the current frame, its due time and a rising number; RunDue takes out those
 * that are ready, sorts them and calls them. Nothing runs unless the owner of the scheduler calls
 * RunDue.
 */
#include "engine/sdk/common/SdkScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"

namespace engine::sdk {

void SdkScheduler::After(double seconds, std::function<void()> callback) {
    Add(seconds, std::move(callback), {}, false);
}

void SdkScheduler::After(double seconds, std::function<void()> callback, const Object& owner) {
    Add(seconds, std::move(callback), Ref<Object>(&owner), true);
}

void SdkScheduler::Add(double seconds, std::function<void()> callback, Ref<Object> owner, bool owned) {
    const FrameTime& time = _engine.GetFrameTime();
    _items.push_back({time.frameCount, time.realTime + std::max(0.0, seconds), ++_seq, std::move(callback),
                      std::move(owner), owned});
}

void SdkScheduler::RunDue() {
    const FrameTime& time = _engine.GetFrameTime();
    std::vector<Item> due;
    auto split = std::stable_partition(_items.begin(), _items.end(), [&](const Item& i) {
        // A zero delay queued in frame 10 runs in frame 11 at the earliest. The small margin
        // absorbs rounding in the summed times.
        return i.frame < time.frameCount && i.due <= time.realTime + 1e-9;
    });
    // Ready items leave _items before any callback runs, because a callback may queue more and so
    // reallocate that vector.
    due.assign(std::make_move_iterator(_items.begin()), std::make_move_iterator(split));
    _items.erase(_items.begin(), split);
    std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& item : due) {
        // The flag tells an item whose owner has died from one queued without an owner; both have
        // an empty reference.
        if (item.owned && !item.owner) continue;
        try {
            item.callback();
        } catch (const std::exception& e) {
            Log::Exception(e, "sdk callback");
        } catch (...) {
            Log::Error("sdk callback threw a non-standard exception");
        }
    }
}

}  // namespace engine::sdk
