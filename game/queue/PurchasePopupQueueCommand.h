#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/queue/QueueCommand.h"

namespace game {

class Reward;

// Shows the purchase summary as a step of the queue. It takes the popup's title and rewards when
// made and fills the popup with them again when it begins, so queued summaries each show their
// own. Activated once the popup has shown; over once its own icons have all landed, or when the
// popup hides with nothing in flight (a summary without rows is over when Continue hides it). The
// next summary refills the one popup only then, so every flight reports to the command that
// started it. A popup missing or destroyed ends the step at once, with a log line.
class PurchasePopupQueueCommand : public QueueCommand {
public:
    PurchasePopupQueueCommand(PurchaseCompletedPopup* popup, int layer);

    PurchaseCompletedPopup* Popup() const { return _popup.Get(); }
    const std::string& Title() const { return _title; }
    const std::vector<std::shared_ptr<Reward>>& Rewards() const { return _rewards; }
    // For rewards granted in an earlier scene: the counters give back their gains when the step
    // begins, once the scene has set them from the record.
    void HoldBackCountersAtBegin() { _holdBackCounters = true; }
    // Its popup belongs to the scene, and its icons fly on the scene's routines.
    bool DependsOn(const engine::Scene& scene) const override;

protected:
    void OnBegin() override;
    void OnEnd() override {}
    void OnDestructed() override;

private:
    engine::Ref<PurchaseCompletedPopup> _popup;
    std::string _title;
    std::vector<std::shared_ptr<Reward>> _rewards;
    bool _holdBackCounters = false;
    bool _activated = false;
    bool _flying = false;
    engine::EventToken _showCompleted = 0;
    engine::EventToken _hideCompleted = 0;
    engine::EventToken _collectStarted = 0;
    engine::EventToken _collectCompleted = 0;
    engine::EventToken _destroyed = 0;
};

}  // namespace game
