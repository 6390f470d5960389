/*
 * Adds one step the first time the mission is attached on a new calendar day, keeping the last
 * counted day in its own entry. Attach compares that day with the clock and, if today is later,
 * has CountToday run a frame later to count, stamp the day and save.
 */
#include "game/events/missions/DailyLoginMission.h"

#include <memory>

#include "engine/tasks/Forget.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Wait.h"
#include "framework/core/Debugger.h"
#include "framework/json/DateTimeParser.h"
#include "game/clock/TimerController.h"
#include "game/events/missions/IGameEventDataHasMissions.h"

namespace game {
namespace {

// Holds the mission weakly, so one destroyed during that frame is skipped, not kept alive.
engine::Task<> NextFrameThen(std::weak_ptr<BaseMission> weak, void (*step)(BaseMission&)) {
    co_await engine::NextFrame();
    if (auto mission = weak.lock()) step(*mission);
}

}  // namespace

void DailyLoginMission::Attach() {
    engine::DateTime last;
    if (const std::optional<std::string> text = Entry().GetString(DateKey); text && !text->empty()) {
        try {
            last = framework::DateTimeParser::From(*text);
        } catch (const std::exception& error) {
            framework::Debugger::LogWarning(std::string("DailyLoginMission: its last day cannot be read (") +
                                            error.what() + "); today counts");
        }
    }
    // An equal or earlier date adds nothing, so setting the clock back does not count again.
    if (TimerController::Now().Date() <= last.Date()) return;
    engine::Task<> step = NextFrameThen(weak_from_this(), [](BaseMission& mission) {
        static_cast<DailyLoginMission&>(mission).CountToday();
    });
    engine::Forget(std::move(step), "DailyLoginMission");
}

void DailyLoginMission::CountToday() {
    // An event removed meanwhile keeps its state untouched.
    if (!Owner() || !IsAttached()) return;
    AddProgress(1);
    Entry().AddString(DateKey, framework::DateTimeParser::To(TimerController::Now()));
    // Needed even after AddProgress, whose own save ran before the new date was in the entry.
    Save();
}

}  // namespace game
