#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "game/level/LosingRewardVisualBuilder.h"
#include "game/popups/BasePopup.h"
#include "game/ui/UIButton.h"

namespace game {

class Reward;

// What a level puts at stake in live events; empty until the events can tell.
using LoseableRewardsSource = std::function<std::vector<std::shared_ptr<Reward>>()>;

// "Leave the level?", opened from the settings popup; its quit button leaves to the menu.
class QuitLevelPopup : public BasePopup {
public:
    // Set by the scene.
    engine::Ref<engine::GameObject> _singleLosingObject;
    engine::Ref<engine::GameObject> _multipleLosingObjects;
    engine::Ref<UIButton> quitButton;
    // Set by whoever can list the rewards at stake.
    LoseableRewardsSource loseableRewards;

    // The one way out of a level from its popups: takes a life for place, runs the callback and
    // publishes the leave message. A player with no life left still leaves, and pays nothing.
    static void QuitExecute(const std::string& place, std::function<void()> callback = {});

    // Hides and leaves from "settings".
    void GoToMenu();

protected:
    void Awake() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    LosingRewardVisualBuilder _rewardBuilder;
    engine::CancellationTokenSource _destroyToken;
};

// Fills the losing-rewards container when there are rewards at stake: the single-loss object
// gives way to the container. Shared by the three level-end popups.
void ShowLosingRewards(const std::vector<std::shared_ptr<Reward>>& rewards, engine::GameObject* single,
                       engine::GameObject* multiple, const LosingRewardVisualBuilder& builder,
                       engine::CancellationToken token);

}  // namespace game
