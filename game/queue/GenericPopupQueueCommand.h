#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/popups/BasePopup.h"
#include "game/queue/QueueCommand.h"

namespace game {

// Shows one popup as a step of the queue: activated when the popup has shown, over when it has
// hidden (its own buttons hide it) or is destroyed. A popup already gone when the step begins ends
// it at once, with a log line.
class GenericPopupQueueCommand : public QueueCommand {
public:
    GenericPopupQueueCommand(BasePopup* popup, int layer) : QueueCommand(layer), _popup(popup) {}

    BasePopup* Popup() const { return _popup.Get(); }
    bool DependsOn(const engine::Scene& scene) const override;

protected:
    void OnBegin() override;
    void OnEnd() override {}
    void OnDestructed() override;

private:
    engine::Ref<BasePopup> _popup;
    engine::EventToken _showCompleted = 0;
    engine::EventToken _hideCompleted = 0;
    engine::EventToken _destroyed = 0;
};

}  // namespace game
