/*
 * Turns logged exceptions into reports sent through SlackManager. Each log message passes three
 * filters in order: its type, the remote switch and Allowed, which handles repeats and the rate.
 * What passes is posted to the main thread and sent from there, bound to this component.
 */
#include "game/services/reports/ExceptionHandler.h"

#include "engine/loop/Engine.h"
#include "engine/loop/MainThread.h"
#include "engine/tasks/DestroyToken.h"
#include "engine/tasks/Forget.h"
#include "game/services/ServiceContext.h"
#include "game/services/reports/SlackManager.h"

namespace game {

void ExceptionHandler::Awake() {
    engine::Log::MessageLogged().Subscribe(
        [this](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
            OnMessageLogged(condition, stackTrace, type);
        },
        *this);
}

void ExceptionHandler::OnMessageLogged(const std::string& condition, const std::string& stackTrace,
                                       engine::LogType type) {
    // Runs inside the log itself: whatever fails here is dropped without a word.
    try {
        if (type != engine::LogType::Exception) return;
        // The switch is read before Allowed, so exceptions logged while it is off neither use up
        // the limit nor count as reported.
        if (ServiceContext::Current().GameConfig("is_exception_handler") != 1) return;
        if (!Allowed(condition, stackTrace)) return;
        // Posted out of the log, so the report's own lines are logged like any others.
        engine::MainThread::Post(
            [this, condition, stackTrace] {
                engine::Forget(
                    SlackManager::SendExceptions(condition, stackTrace, engine::DestroyToken(*this))
                        .BindTo(*this),
                    "exception report");
            },
            *this);
    } catch (...) {
    }
}

bool ExceptionHandler::Allowed(const std::string& condition, const std::string& stackTrace) {
    const std::string key = condition + '\n' + stackTrace;
    if (_reported.count(key)) return false;
    const double now = engine::Engine::Current().GetFrameTime().realTime;
    while (!_recent.empty() && now - _recent.front() >= 60.0) _recent.pop_front();
    // With reports at 0, 10, 20, 30 and 40 seconds, a new exception at 50 is refused, and at 60
    // the first time has dropped out and there is room. A refused one is not remembered, so it can
    // still be reported later.
    if (_recent.size() >= MaxReportsPerMinute) return false;
    _recent.push_back(now);
    _reported.insert(key);
    return true;
}

}  // namespace game
