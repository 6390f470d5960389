#pragma once

#include "engine/core/Event.h"

namespace framework {

// A timer advanced by the periodic tick: counts from 0 up to Interval, reports progress each
// tick once past Delay, and reports once when it reaches Interval.
class ITimer {
public:
    virtual ~ITimer() = default;

    virtual engine::Event<ITimer&>& Elapsed() = 0;
    virtual engine::Event<ITimer&>& Updated() = 0;
    virtual engine::Event<ITimer&>& Started() = 0;
    // (timer, paused, seconds ticked since the previous pause change)
    virtual engine::Event<ITimer&, bool, float>& Paused() = 0;

    // Seconds credited on the last tick.
    virtual float DeltaTime() const = 0;
    virtual float Time() const = 0;
    virtual float Delay() const = 0;
    virtual float TimeScale() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsPaused() const = 0;
    virtual float Interval() const = 0;
    virtual void SetInterval(float interval) = 0;
    virtual bool IgnoreTimeScale() const = 0;
    virtual void SetIgnoreTimeScale(bool ignore) = 0;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Pause(bool paused) = 0;
    virtual void AddTime(float time) = 0;
};

}  // namespace framework
