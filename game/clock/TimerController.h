#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/util/DateTime.h"
#include "framework/core/SingletonComponent.h"
#include "game/clock/IUpdateable.h"

namespace game {

// The game's clock and its 0.3 s tick. "Now" is a base time taken once per launch (the server's
// time, else the device's UTC time) plus the unscaled seconds since that base was set; every
// time rule of the game reads it. Once started, each tick calls OnUpdated on the registered
// receivers in registration order, stores the tick time under "TimerLastTime" and advances the
// framework's timers.
class TimerController : public framework::SingletonComponent<TimerController> {
public:
    static constexpr const char* FullTypeName = "Pelmora.Game.TimerController";
    static constexpr std::string_view LastTimeKey = "TimerLastTime";
    static constexpr float InvokeTime = 0.3f;

    static constexpr std::string_view ShortTimeDayFormat = "{0}d";
    static constexpr std::string_view ShortTimeHourFormat = "{0}h";
    static constexpr std::string_view ShortTimeMinuteFormat = "{0}m";
    static constexpr std::string_view ShortTimeSecondFormat = "{0}s";

    // The same within one frame. Before Initialize: the smallest date plus the seconds since start.
    static engine::DateTime Now();
    static bool IsStarted();
    // Sets the base time and starts the tick from the next frame on.
    void Initialize(engine::DateTime now);

    // A receiver is added once; a second registration is ignored. Both do nothing once the clock
    // object was destroyed. A receiver registered during a tick is reached in that tick; one
    // removed during a tick is not called again, and the others are all still reached.
    static void Register(IUpdateable& receiver);
    static void Unregister(IUpdateable& receiver);

    // (Now - time) in seconds; negative when time lies ahead.
    static float GetElapsedTotalSeconds(engine::DateTime time);
    // seconds - GetElapsedTotalSeconds(time), at least 0.
    static float GetRemainingSeconds(engine::DateTime time, float seconds);
    // (time - Now) in seconds, at least 0.
    static float GetCooldownTotalSeconds(engine::DateTime time);
    // Until time plus the minutes; with -1, until the midnight that ends time's day.
    static float GetRemainingSeconds(engine::DateTime time, int minutes);
    // The short countdown text: "1d 02h", "3h 05m", "4m 09s", "07s"; the fraction of a second is
    // dropped and a negative value counts as 0. "" for a value that is no time span.
    static std::string GetRemainingTime(float seconds);
    // Appends " " + the value (two digits when below 10) in the format; a zero after text is dropped.
    static void Add(std::string& builder, std::string_view format, int value);

protected:
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    struct Receiver {
        IUpdateable* target;
        engine::Ref<engine::Object> owner;  // set when the receiver is a scene object
        bool owned;
        bool removed;
        bool Live() const { return !removed && (!owned || owner); }
    };

    void AddReceiver(IUpdateable& receiver);
    void RemoveReceiver(IUpdateable& receiver);
    void TimerUpdate();
    void OnFocused(bool focus);

    std::vector<Receiver> _updateableObjects;
    bool _ticking = false;
    bool _didBecomeUnfocused = false;
    engine::DateTime _timeAppBecameUnfocused;
};

}  // namespace game
