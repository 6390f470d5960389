/*
 * Runs the game clock as a base date plus the unscaled seconds passed since it was set, and drives
 * a repeating tick. The base sits in a resettable static, so Now answers without a TimerController
 * object, while receivers belong to the component and are reached through Instance. Initialize
 * sets the base and starts the tick; each tick calls the receivers, stores the time and updates
 * the framework timers. TimerUpdate and OnFocused share the receiver list and _ticking, which puts
 * off erasing entries until their loops have ended.
 */
#include "game/clock/TimerController.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/util/Format.h"
#include "engine/util/TimeSpan.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "framework/json/DateTimeParser.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/timer/TimerManager.h"

namespace game {
namespace {

struct ClockState {
    bool started = false;
    engine::DateTime base;    // the smallest date until Initialize
    double baseUnscaled = 0;  // the frame's unscaled time when the base was set
};

ClockState& Clock() {
    static framework::ResettableStatic<ClockState> stateHolder;
    ClockState& state = stateHolder.Get();
    return state;
}

// Without a current engine the time counts as 0, so the clock can still be read outside the loop.
double UnscaledNow() {
    return engine::Engine::HasCurrent() ? engine::Time::UnscaledTime() : 0.0;
}

// Strips spaces only. Text of nothing but spaces returns early, since substr must not be given
// npos as its start.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

engine::DateTime TimerController::Now() {
    const ClockState& clock = Clock();
    // A base of 12:00:00 set at unscaled second 5 reads 12:01:00 at unscaled second 65.
    return clock.base.AddSeconds(UnscaledNow() - clock.baseUnscaled);
}

bool TimerController::IsStarted() {
    return Clock().started;
}

void TimerController::Initialize(engine::DateTime now) {
    ClockState& clock = Clock();
    clock.base = now;
    clock.baseUnscaled = UnscaledNow();
    clock.started = true;
    // The old repeat is cancelled first, so a second Initialize leaves one tick running and not
    // two.
    CancelInvoke("TimerUpdate");
    InvokeRepeating("TimerUpdate", 0, InvokeTime, [this] { TimerUpdate(); });
}

void TimerController::Register(IUpdateable& receiver) {
    if (TimerController* clock = Instance()) clock->AddReceiver(receiver);
}

void TimerController::Unregister(IUpdateable& receiver) {
    if (TimerController* clock = Instance()) clock->RemoveReceiver(receiver);
}

void TimerController::AddReceiver(IUpdateable& receiver) {
    // Dead entries do not count as present, so a receiver removed earlier in a running pass can
    // register again before the list is cleaned.
    const bool present = std::any_of(_updateableObjects.begin(), _updateableObjects.end(),
                                     [&](const Receiver& r) { return r.target == &receiver && r.Live(); });
    if (present) return;
    // The cast decides how the entry's life is tracked: a scene object is watched through a weak
    // reference, any other receiver counts as live until it is removed.
    const auto* object = dynamic_cast<const engine::Object*>(&receiver);
    _updateableObjects.push_back({&receiver, engine::Ref<engine::Object>(object), object != nullptr, false});
}

void TimerController::RemoveReceiver(IUpdateable& receiver) {
    for (Receiver& r : _updateableObjects) {
        // Marking is enough to stop further calls. Erasing inside a pass would shift later entries
        // under the loop's index and skip one.
        if (r.target == &receiver) r.removed = true;
    }
    if (!_ticking) std::erase_if(_updateableObjects, [](const Receiver& r) { return !r.Live(); });
}

void TimerController::TimerUpdate() {
    _ticking = true;
    // By index, so a receiver registered during the pass is reached in it.
    for (std::size_t i = 0; i < _updateableObjects.size(); ++i) {
        // Taken as a copy because OnUpdated may register a receiver, and the growing vector would
        // leave a reference dangling.
        const Receiver receiver = _updateableObjects[i];
        if (!receiver.Live()) continue;
        // The try sits inside the loop, so a receiver that throws does not keep the later ones
        // from their tick.
        try {
            receiver.target->OnUpdated();
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "TimerController tick");
        }
    }
    _ticking = false;
    std::erase_if(_updateableObjects, [](const Receiver& r) { return !r.Live(); });

    framework::CacheSystem::DataStorage().Write<std::string>(LastTimeKey,
                                                             framework::DateTimeParser::To(Now()));
    try {
        framework::TimerManager::Update();
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "TimerManager tick");
    }
}

void TimerController::OnApplicationFocus(bool focused) {
    if (!focused) {
        // The flag pairs each regain with an earlier loss. A focus event without one is ignored,
        // as there is no time to measure from.
        _didBecomeUnfocused = true;
        _timeAppBecameUnfocused = Now();
        OnFocused(false);
    } else if (_didBecomeUnfocused) {
        _didBecomeUnfocused = false;
        OnFocused(true);
    }
}

void TimerController::OnFocused(bool focus) {
    // Measured on the game clock: focus lost at 10:00:00 and regained at 10:01:30 gives 90.
    const float seconds = focus ? static_cast<float>((Now() - _timeAppBecameUnfocused).TotalSeconds()) : 0.0f;
    _ticking = true;
    for (std::size_t i = 0; i < _updateableObjects.size(); ++i) {
        const Receiver receiver = _updateableObjects[i];
        if (!receiver.Live()) continue;
        try {
            receiver.target->OnFocused(focus, seconds);
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "TimerController focus");
        }
    }
    _ticking = false;
    std::erase_if(_updateableObjects, [](const Receiver& r) { return !r.Live(); });
}

void TimerController::OnDestroy() {
    // The static clock state is left alone here, so Now and IsStarted do not depend on the
    // component still living.
    CancelInvoke();
    _updateableObjects.clear();
    framework::TimerManager::Clear();
    SingletonComponent<TimerController>::OnDestroy();
}

float TimerController::GetElapsedTotalSeconds(engine::DateTime time) {
    return static_cast<float>((Now() - time).TotalSeconds());
}

float TimerController::GetRemainingSeconds(engine::DateTime time, float seconds) {
    // Only the lower end is limited. With time 10 seconds ahead and seconds at 30, the elapsed
    // time is -10 and the result 40.
    return std::max(0.0f, seconds - GetElapsedTotalSeconds(time));
}

float TimerController::GetCooldownTotalSeconds(engine::DateTime time) {
    return std::max(0.0f, static_cast<float>((time - Now()).TotalSeconds()));
}

float TimerController::GetRemainingSeconds(engine::DateTime time, int minutes) {
    if (minutes != -1) return GetCooldownTotalSeconds(time.AddMinutes(minutes));
    // Date drops the time of day, so for a time of 18:00 read at that moment the result is 6
    // hours, 21600 seconds.
    return GetCooldownTotalSeconds(time.Date().AddDays(1));
}

std::string TimerController::GetRemainingTime(float seconds) {
    try {
        const engine::TimeSpan span = engine::TimeSpan::FromSeconds(std::max(0.0f, seconds));
        std::string text;
        // The largest unit that is not zero leads and only the next one down may follow: 3605
        // seconds is 1 hour, 0 minutes, 5 seconds and reads "1h".
        if (span.Days() > 0) {
            text = engine::Format(ShortTimeDayFormat, span.Days());
            Add(text, ShortTimeHourFormat, span.Hours());
        } else if (span.Hours() > 0) {
            text = engine::Format(ShortTimeHourFormat, span.Hours());
            Add(text, ShortTimeMinuteFormat, span.Minutes());
        } else if (span.Minutes() <= 0) {
            // The text is still empty here, so Add keeps even a zero, and 0 seconds reads "00s".
            Add(text, ShortTimeSecondFormat, span.Seconds());
        } else {
            text = engine::Format(ShortTimeMinuteFormat, span.Minutes());
            Add(text, ShortTimeSecondFormat, span.Seconds());
        }
        // Add puts a space before its value even on empty text, which would otherwise lead the
        // seconds-only form.
        return Trim(text);
    } catch (const std::exception&) {
        return {};
    }
}

void TimerController::Add(std::string& builder, std::string_view format, int value) {
    if (value == 0 && !Trim(builder).empty()) return;
    builder += ' ';
    if (value < 10) builder += '0';
    builder += engine::Format(format, value);
}

}  // namespace game
