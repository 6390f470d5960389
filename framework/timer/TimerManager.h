#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/timer/ITimer.h"

namespace framework {

// The registry of timers moved by the periodic tick (not by every frame). List changes that
// timers cause during a tick are queued and applied at its end, so a timer started between
// ticks joins at the end of the next tick.
class TimerManager {
public:
    class Timer : public ITimer {
    public:
        Timer() = default;
        Timer(float interval, float delay, float timeScale);

        engine::Event<ITimer&>& Elapsed() override { return _elapsed; }
        engine::Event<ITimer&>& Updated() override { return _updated; }
        engine::Event<ITimer&>& Started() override { return _started; }
        engine::Event<ITimer&, bool, float>& Paused() override { return _paused; }
        engine::Event<ITimer&>& Stopped() { return _stopped; }

        float DeltaTime() const override { return _deltaTime; }
        float Time() const override { return _time; }
        // Ignored while paused.
        void SetTime(float time);
        float Delay() const override { return _delay; }
        float TimeScale() const override { return _timeScale; }
        void SetTimeScale(float scale) { _timeScale = scale; }
        bool IsRunning() const override { return _isRunning; }
        bool IsPaused() const override { return _isPaused; }
        float Interval() const override { return _interval; }
        void SetInterval(float interval) override { _interval = interval; }
        bool IgnoreTimeScale() const override { return _ignoreTimeScale; }
        void SetIgnoreTimeScale(bool ignore) override { _ignoreTimeScale = ignore; }

        void Start() override { OnStarted(); }
        void Stop() override { OnStopped(); }
        void Pause(bool paused) override { OnPaused(paused); }
        void AddTime(float time) override { SetTime(_time + time); }

    protected:
        virtual void OnStarted();
        virtual void OnStopped();
        virtual void OnPaused(bool paused);

    private:
        friend class TimerManager;
        void Advance(float delta);
        void OnElapsed();

        engine::Event<ITimer&> _elapsed, _updated, _started, _stopped;
        engine::Event<ITimer&, bool, float> _paused;
        float _interval = 0, _delay = 0, _time = 0, _duration = 0, _deltaTime = 0, _timeScale = 1;
        bool _ignoreTimeScale = false, _isRunning = false, _isPaused = false;
    };

    // A new timer on which the manager already listens: Started queues adding it, Stopped and
    // Elapsed queue removing it.
    static std::shared_ptr<ITimer> CreateTimer();
    static std::shared_ptr<ITimer> CreateTimer(float interval, float delay, float timeScale);

    static void AddTimer(const std::shared_ptr<ITimer>& timer);
    static void RemoveTimer(const std::shared_ptr<ITimer>& timer);
    // Extra seconds for the next tick, given to its first running timer only.
    static void AddDeltaTime(float deltaTime);
    // One tick. A handler that throws ends it there: the exception reaches the caller, queued
    // changes stay queued and the tick times are not recorded.
    static void Update();
    static void Clear();
    static float GetDeltaTime(const ITimer& timer);

    static bool IsPaused();
    static void SetPaused(bool paused);
    static engine::Event<>& Updated();

    static std::size_t Count();
    static bool Contains(const std::shared_ptr<ITimer>& timer);

private:
    static std::shared_ptr<Timer> Register(std::shared_ptr<Timer> timer);
};

}  // namespace framework
