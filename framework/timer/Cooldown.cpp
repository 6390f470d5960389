/*
 * Keeps a remaining time that runs down while a timer from TimerManager counts up. Start fills the
 * remainder from the interval, each timer update takes off that tick's seconds, and the timer's
 * elapsed event sets it to 0 and is passed on as Elapsed.
 */
#include "framework/timer/Cooldown.h"

#include <algorithm>
#include <cmath>

#include "framework/timer/TimerManager.h"

namespace framework {

Cooldown::Cooldown(bool ignoreTimeScale) : _timer(TimerManager::CreateTimer()) {
    _timer->SetIgnoreTimeScale(ignoreTimeScale);
    _updatedToken = _timer->Updated().Subscribe([this](ITimer& t) { OnTimerUpdated(t); });
    _elapsedToken = _timer->Elapsed().Subscribe([this](ITimer&) { OnTimerElapsed(); });
    _pausedToken = _timer->Paused().Subscribe([this](ITimer&, bool paused, float duration) { Paused.Raise(paused, duration); });
}

Cooldown::Cooldown(float interval, bool ignoreTimeScale) : Cooldown(ignoreTimeScale) { _timer->SetInterval(interval); }

Cooldown::~Cooldown() {
    // The manager may still hold the timer; it must not call back into a dead cooldown.
    _timer->Updated().Unsubscribe(_updatedToken);
    _timer->Elapsed().Unsubscribe(_elapsedToken);
    _timer->Paused().Unsubscribe(_pausedToken);
}

engine::TimeSpan Cooldown::TimeSpan() const {
    // Rounds to whole milliseconds: 1.2346 seconds gives 1235.
    return engine::TimeSpan::FromMilliseconds(std::round(static_cast<double>(_value) * 1000.0));
}

float Cooldown::Interval() const { return _timer->Interval(); }

void Cooldown::SetInterval(float interval) {
    // Needs the old interval, so it comes before the timer is changed. With 4 of 10 seconds left,
    // a new interval of 15 leaves 9.
    if (_timer->IsRunning()) _value += interval - _timer->Interval();
    _timer->SetInterval(interval);
}

void Cooldown::Start() {
    if (Interval() <= 0 || _timer->IsRunning()) return;
    _value = Interval();
    _timer->Start();
    Started.Raise();
}

void Cooldown::Stop() {
    _timer->Stop();
    _value = 0;
    Stopped.Raise();
}

void Cooldown::Pause(bool paused) { _timer->Pause(paused); }

void Cooldown::AddSeconds(float seconds) {
    // With 4 left, 1 leaves 3 and 5 is clamped to 0. Interval must not be negative, as std::clamp
    // needs ordered bounds.
    const float remaining = std::clamp(_value - seconds, 0.0f, Interval());
    if (remaining != 0) {
        _value = remaining;
        _timer->AddTime(seconds);
        return;
    }
    _timer->Stop();
    _value = 0;
    // Raised here because stopping the timer does not raise its elapsed event.
    Elapsed.Raise();
}

void Cooldown::OnTimerUpdated(ITimer& timer) {
    // The timer also reports updates while paused, so listeners then get the unchanged value.
    if (!timer.IsPaused()) _value -= timer.DeltaTime();
    Updated.Raise(_value);
}

void Cooldown::OnTimerElapsed() {
    _value = 0;
    Elapsed.Raise();
}

}  // namespace framework
