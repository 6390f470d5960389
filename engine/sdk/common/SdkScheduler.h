#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace engine::sdk {

// The stand-ins' answers. Each one runs on a later frame than the call that queued it, and not
// before its delay has passed on the engine's real-time clock (stepped in tests), in due order.
class SdkScheduler {
public:
    explicit SdkScheduler(Engine& engine) : _engine(engine) {}

    void After(double seconds, std::function<void()> callback);
    // Dropped if `owner` dies first.
    void After(double seconds, std::function<void()> callback, const Object& owner);

    // Runs what is due; a callback queued meanwhile waits for a later frame. One that throws is
    // logged and the rest still run. Called once a frame by the owning service.
    void RunDue();

    std::size_t Count() const { return _items.size(); }
    // Drops every waiting answer (a service shutting down or re-initialising).
    void Clear() { _items.clear(); }

private:
    struct Item {
        std::int64_t frame;  // queued in this frame
        double due;          // real time
        std::uint64_t seq;
        std::function<void()> callback;
        Ref<Object> owner;
        bool owned;
    };
    void Add(double seconds, std::function<void()> callback, Ref<Object> owner, bool owned);

    Engine& _engine;
    std::vector<Item> _items;
    std::uint64_t _seq = 0;
};

}  // namespace engine::sdk
