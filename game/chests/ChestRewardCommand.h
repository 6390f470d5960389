#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/queue/QueueCommand.h"

namespace game {

class BaseChestReward;
class ChestOpenPopup;
class Reward;

// One chest opening in the queue. It finds the scene's chest popup only when it begins, so a
// command that waited through a scene change shows in the scene it runs in; with no popup there it
// ends at once. Activated once the popup has shown; over on the popup's Continued.
class ChestRewardCommand : public QueueCommand {
public:
    ChestRewardCommand(std::shared_ptr<BaseChestReward> chest, std::vector<std::shared_ptr<Reward>> contents,
                       int layer);

    const std::shared_ptr<BaseChestReward>& Chest() const { return _reward; }
    const std::vector<std::shared_ptr<Reward>>& Contents() const { return _contents; }
    bool DependsOn(const engine::Scene& scene) const override;

protected:
    void OnBegin() override;
    void OnEnd() override { Unhook(); }
    void OnDestructed() override { Unhook(); }

private:
    void Unhook();

    std::shared_ptr<BaseChestReward> _reward;
    std::vector<std::shared_ptr<Reward>> _contents;
    engine::Ref<ChestOpenPopup> _popup;
    engine::EventToken _continued = 0;
    engine::EventToken _showCompleted = 0;
};

}  // namespace game
