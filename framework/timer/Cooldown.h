#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/util/TimeSpan.h"
#include "framework/timer/ITimer.h"

namespace framework {

class ICooldown {
public:
    virtual ~ICooldown() = default;
    // What remains, to the nearest millisecond.
    virtual engine::TimeSpan TimeSpan() const = 0;
};

// A countdown in seconds over one timer of the periodic tick, so its resolution is one tick.
class Cooldown : public ICooldown {
public:
    explicit Cooldown(bool ignoreTimeScale);
    Cooldown(float interval, bool ignoreTimeScale);
    ~Cooldown() override;
    Cooldown(const Cooldown&) = delete;
    Cooldown& operator=(const Cooldown&) = delete;

    engine::Event<float> Updated;  // remaining seconds
    engine::Event<bool, float> Paused;
    engine::Event<> Elapsed;
    engine::Event<> Started;
    engine::Event<> Stopped;

    float Interval() const;
    // While running, the change is added to the remaining seconds first.
    void SetInterval(float interval);
    engine::TimeSpan TimeSpan() const override;
    float Value() const { return _value; }
    void SetValue(float value) { _value = value; }
    bool IsRunning() const { return _timer && _timer->IsRunning(); }
    bool IsPaused() const { return _timer && _timer->IsPaused(); }
    float Time() const { return _timer ? _timer->Time() : 0.0f; }

    // Only with a positive interval and while not running.
    void Start();
    void Stop();
    void Pause(bool paused);
    // Takes seconds off what remains (a negative amount adds, up to Interval); reaching 0 stops
    // the timer and raises Elapsed, not Stopped.
    void AddSeconds(float seconds);

private:
    void OnTimerUpdated(ITimer& timer);
    void OnTimerElapsed();

    std::shared_ptr<ITimer> _timer;
    float _value = 0;
    engine::EventToken _updatedToken = 0, _elapsedToken = 0, _pausedToken = 0;
};

}  // namespace framework
