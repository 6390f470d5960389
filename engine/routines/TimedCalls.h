#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/loop/EngineSystem.h"

namespace engine {

class Engine;

// Named calls after a delay of scaled time, once or repeating, each bound to a component. They
// never fire in the frame they were set (a delay of 0 means the next frame), hold while the time
// scale is 0, and die with their component. Activation and enabling do not affect them. A
// repeating call fires at most once a frame and keeps to its grid (first + k * interval),
// skipping beats a long frame missed.
class TimedCalls final : public EngineSystem {
public:
    explicit TimedCalls(Engine& engine);

    static TimedCalls& Get();
    static TimedCalls* Find();

    void Invoke(const Component& owner, std::string name, double seconds, std::function<void()> call);
    void InvokeRepeating(const Component& owner, std::string name, double first, double interval,
                         std::function<void()> call);
    void Cancel(const Component& owner);
    void Cancel(const Component& owner, const std::string& name);
    bool IsInvoking(const Component& owner) const;
    bool IsInvoking(const Component& owner, const std::string& name) const;

    void OnPhase(FramePhase phase) override;
    int Order() const override { return 20; }
    void OnComponentDestroyed(Component& component) override { Cancel(component); }

private:
    struct Call {
        const Component* owner;
        Ref<Component> ownerRef;
        std::string name;
        std::function<void()> call;
        double due = 0.0;
        double interval = 0.0;  // 0: once
        std::int64_t registeredFrame = 0;
        std::uint64_t order = 0;
        bool canceled = false;
    };

    void Add(const Component& owner, std::string name, double first, double interval,
             std::function<void()> call);
    void RunDue();
    static std::string Describe(const Call& call);

    Engine& _engine;
    std::vector<std::shared_ptr<Call>> _calls;
    std::uint64_t _nextOrder = 0;
};

}  // namespace engine
