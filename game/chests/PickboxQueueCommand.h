#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/queue/QueueCommand.h"

namespace game {

class PickBoxPopup;
class PickBoxReward;

// One pick in the queue. It finds the scene's pick-box popup only when it begins, so a command that
// waited through a scene change shows in the scene it runs in. Activated once the popup has shown;
// over on the popup's Selected. Any other end (no popup, a cancel before it began, the scene left
// while it shows) grants the box's option 0, once.
class PickboxQueueCommand : public QueueCommand {
public:
    PickboxQueueCommand(std::shared_ptr<PickBoxReward> box, int layer);

    const std::shared_ptr<PickBoxReward>& Box() const { return _reward; }
    bool DependsOn(const engine::Scene& scene) const override;

    // Whether a pick of that pending entry is queued.
    static bool IsQueued(const std::string& pendingId);

protected:
    void OnBegin() override;
    void OnEnd() override {}
    // Also run by End.
    void OnDestructed() override;

private:
    void Unhook();

    std::shared_ptr<PickBoxReward> _reward;
    engine::Ref<PickBoxPopup> _popup;
    engine::EventToken _selected = 0;
    engine::EventToken _showCompleted = 0;
};

}  // namespace game
