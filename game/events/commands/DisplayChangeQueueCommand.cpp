/*
 * Starts a page's display change from OnBegin, gathers a failure as text, and ends the step from
 * one place at the bottom of Run.
 */
#include "game/events/commands/DisplayChangeQueueCommand.h"

#include <exception>
#include <string>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Forget.h"
#include "framework/core/Debugger.h"

namespace game {

void DisplayChangeQueueCommand::OnBegin() {
    engine::Task<> run = Run();
    engine::Forget(std::move(run), "DisplayChangeQueueCommand");
}

engine::Task<> DisplayChangeQueueCommand::Run() {
    const std::weak_ptr<QueueCommand> weak = weak_from_this();
    std::string failure;
    if (std::shared_ptr<IDisplayChangeHandler> handler = _displayChangeHandler.lock()) {
        try {
            engine::Task<> change = handler->OnDisplayChanged();
            // Let go before the wait, so that this step does not keep the page alive while its
            // change runs.
            handler.reset();
            co_await std::move(change);
        } catch (const engine::OperationCanceled&) {
            failure = "was cancelled";
        } catch (const std::exception& error) {
            failure = std::string("failed (") + error.what() + ")";
        }
    } else {
        failure = "has no page any more";
    }
    if (!failure.empty())
        framework::Debugger::LogWarning("DisplayChangeQueueCommand: the display change " + failure + "; the step ends");
    // The command may be destroyed during the wait, so no member is touched until the weak pointer
    // locks.
    if (auto self = weak.lock()) {
        if (self->IsActive()) self->End();
    }
}

}  // namespace game
