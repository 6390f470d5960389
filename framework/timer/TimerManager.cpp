/*
 * Keeps the list of timers and moves them forward one tick at a time. Register listens to a
 * timer's events so that starting, stopping or elapsing only queues a list change. Update advances
 * the running timers, applies the queue and then records the clock readings from which the next
 * tick's deltas are measured.
 */
#include "framework/timer/TimerManager.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "framework/core/ResettableStatic.h"

namespace framework {
namespace {

struct ManagerState {
    // Unset until a timer is first started or added; until then Update skips both the walk and the
    // queued changes.
    std::optional<std::vector<std::shared_ptr<ITimer>>> timers;
    std::vector<std::function<void()>> listModified;
    float addedDeltaTime = 0;
    float currentTime = 0;
    float currentUnscaledTime = 0;
    bool paused = false;
    engine::Event<> updated;
};

ManagerState& State() {
    static framework::ResettableStatic<ManagerState> stateHolder;
    ManagerState& state = stateHolder.Get();
    return state;
}

}  // namespace

TimerManager::Timer::Timer(float interval, float delay, float timeScale)
    : _interval(interval), _delay(std::max(0.0f, delay)), _timeScale(timeScale) {}

void TimerManager::Timer::SetTime(float time) {
    if (!_isPaused) _time = time;
}

void TimerManager::Timer::OnStarted() {
    _deltaTime = 0;
    SetTime(0);
    _started.Raise(*this);
    // Set after the event, so Started handlers still see IsRunning() as false.
    _isRunning = true;
}

void TimerManager::Timer::OnStopped() {
    _stopped.Raise(*this);
    _isRunning = false;
    _isPaused = false;
}

void TimerManager::Timer::OnPaused(bool paused) {
    // Repeating the current state raises nothing and keeps the seconds gathered so far.
    if (_isPaused == paused) return;
    _isPaused = paused;
    _paused.Raise(*this, paused, _duration);
    _duration = 0;
}

void TimerManager::Timer::OnElapsed() {
    // The flags are cleared before the event, so an Elapsed handler can start the timer again;
    // Cooldown::Start, for one, refuses while it is running.
    _isRunning = false;
    _isPaused = false;
    _elapsed.Raise(*this);
}

void TimerManager::Timer::Advance(float delta) {
    _deltaTime = delta;
    // Grows during a pause too, so the event raised on resuming carries the length of the pause.
    _duration += delta;
    if (!_isPaused) {
        _time += delta;
        // Clamping makes the equality test below exact: 0.9 plus 0.2 with an interval of 1 becomes
        // 1 and elapses. DeltaTime() still reports the full 0.2.
        if (_time >= _interval) _time = _interval;
    }
    if (_time < _delay) return;
    if (_time == _interval) {
        OnElapsed();
    } else {
        _updated.Raise(*this);
    }
}

std::shared_ptr<TimerManager::Timer> TimerManager::Register(std::shared_ptr<Timer> timer) {
    // The handlers are stored in the timer's own events, so a shared pointer in them would keep
    // the timer alive for ever. A timer released before the queue runs is skipped.
    std::weak_ptr<Timer> weak = timer;
    auto queueAdd = [weak](ITimer&) {
        auto& state = State();
        if (!state.timers) state.timers.emplace();
        state.listModified.push_back([weak] {
            if (auto t = weak.lock()) AddTimer(t);
        });
    };
    auto queueRemove = [weak](ITimer&) {
        State().listModified.push_back([weak] {
            if (auto t = weak.lock()) RemoveTimer(t);
        });
    };
    timer->Started().Subscribe(queueAdd);
    timer->Stopped().Subscribe(queueRemove);
    timer->Elapsed().Subscribe(queueRemove);
    return timer;
}

std::shared_ptr<ITimer> TimerManager::CreateTimer() { return Register(std::make_shared<Timer>()); }

std::shared_ptr<ITimer> TimerManager::CreateTimer(float interval, float delay, float timeScale) {
    // The delay is added to the end point: interval 5 with delay 2 runs to 7 and reports from 2
    // onwards.
    return Register(std::make_shared<Timer>(interval + delay, delay, timeScale));
}

void TimerManager::AddTimer(const std::shared_ptr<ITimer>& timer) {
    auto& state = State();
    if (!state.timers) state.timers.emplace();
    // A timer listed twice would be advanced twice in one tick.
    if (!Contains(timer)) state.timers->push_back(timer);
}

void TimerManager::RemoveTimer(const std::shared_ptr<ITimer>& timer) {
    auto& timers = State().timers;
    if (timers) std::erase(*timers, timer);
}

bool TimerManager::Contains(const std::shared_ptr<ITimer>& timer) {
    const auto& timers = State().timers;
    return timers && std::find(timers->begin(), timers->end(), timer) != timers->end();
}

std::size_t TimerManager::Count() {
    const auto& timers = State().timers;
    return timers ? timers->size() : 0;
}

void TimerManager::AddDeltaTime(float deltaTime) { State().addedDeltaTime = deltaTime; }

float TimerManager::GetDeltaTime(const ITimer& timer) {
    auto& state = State();
    // Measured from the reading taken at the end of the last Update, on the clock the timer
    // follows.
    if (timer.IgnoreTimeScale()) return static_cast<float>(engine::Time::UnscaledTime()) - state.currentUnscaledTime;
    return static_cast<float>(engine::Time::ScaledTime()) - state.currentTime;
}

void TimerManager::Update() {
    auto& state = State();
    if (state.timers && !state.paused) {
        // Handlers only queue list changes, so the list holds still during the walk.
        const auto timers = *state.timers;
        for (const auto& timer : timers) {
            // A handler earlier in this walk may have stopped the timer, which stays listed until
            // the queue is applied.
            if (!timer->IsRunning()) continue;
            const float delta = GetDeltaTime(*timer) + state.addedDeltaTime;
            state.addedDeltaTime = 0;
            if (auto* own = dynamic_cast<Timer*>(timer.get())) own->Advance(delta);
        }
        auto changes = std::move(state.listModified);
        state.listModified.clear();
        // Changes run in the order they were queued, so a timer stopped and then started again is
        // removed and put back.
        for (auto& change : changes) change();
    }
    // Recorded while paused as well, so the first tick after a pause does not count the paused
    // time.
    state.currentTime = static_cast<float>(engine::Time::ScaledTime());
    state.currentUnscaledTime = static_cast<float>(engine::Time::UnscaledTime());
    state.updated.Raise();
}

void TimerManager::Clear() {
    auto& timers = State().timers;
    // Empties only the list; queued changes remain and the timers keep their own running state.
    if (timers) timers->clear();
}

bool TimerManager::IsPaused() { return State().paused; }
void TimerManager::SetPaused(bool paused) { State().paused = paused; }
engine::Event<>& TimerManager::Updated() { return State().updated; }

}  // namespace framework
