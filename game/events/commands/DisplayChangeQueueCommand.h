#pragma once

#include <memory>

#include "game/events/commands/IDisplayChangeHandler.h"
#include "game/queue/QueueCommand.h"

namespace game {

// Holds the queue while a page finishes a display change. The page is held weakly: the step ends
// when the change is over, when it fails or is cancelled (with a log line), or when the page is gone.
class DisplayChangeQueueCommand : public QueueCommand {
public:
    DisplayChangeQueueCommand(std::weak_ptr<IDisplayChangeHandler> handler, int layer)
        : QueueCommand(layer), _displayChangeHandler(std::move(handler)) {}

protected:
    void OnBegin() override;
    void OnEnd() override {}
    void OnDestructed() override {}

private:
    engine::Task<> Run();
    std::weak_ptr<IDisplayChangeHandler> _displayChangeHandler;
};

}  // namespace game
