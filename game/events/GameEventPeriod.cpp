/*
 * Places the clock's current time within an event's window and gives the countdown texts to its
 * two ends.
 */
#include "game/events/GameEventPeriod.h"

#include "framework/json/DateTimeParser.h"
#include "game/clock/TimerController.h"

namespace game {

engine::DateTime GameEventPeriod::StartTime() {
    // After the first parse, a change to the Start text no longer affects this object.
    if (!_start) _start = framework::DateTimeParser::From(Start);
    return *_start;
}

engine::DateTime GameEventPeriod::EndTime() {
    if (!_end) _end = framework::DateTimeParser::From(End);
    return *_end;
}

GameEventState GameEventPeriod::GetState() {
    const engine::DateTime now = TimerController::Now();
    if (now < StartTime()) return GameEventState::Wait;
    // The end is exclusive: a window from 10:00 to 12:00 is Start at 10:00 and End at 12:00 sharp.
    return now >= EndTime() ? GameEventState::End : GameEventState::Start;
}

std::string GameEventPeriod::GetCooldownToStartTime() {
    return TimerController::GetRemainingTime(TimerController::GetCooldownTotalSeconds(StartTime()));
}

std::string GameEventPeriod::GetCooldownToEndTime() {
    return TimerController::GetRemainingTime(TimerController::GetCooldownTotalSeconds(EndTime()));
}

}  // namespace game
