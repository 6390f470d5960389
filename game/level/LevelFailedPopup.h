#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/ui/Text.h"
#include "game/level/LosingRewardVisualBuilder.h"
#include "game/level/QuitLevelPopup.h"
#include "game/popups/BasePopup.h"
#include "game/ui/UIButton.h"

namespace game {

class LifeConsumer;

// A lost level: try again (the level scene once more) or quit to the menu, with what leaving
// would cost in live events.
class LevelFailedPopup : public BasePopup {
public:
    // Set by the scene; the text's own content is the loss sentence's template.
    engine::Ref<engine::GameObject> _singleLosingObject;
    engine::Ref<engine::GameObject> _multipleLosingObjects;
    engine::Ref<engine::ui::Text> _loseRewardsText;
    engine::Ref<UIButton> tryAgainButton;
    engine::Ref<UIButton> quitButton;
    LoseableRewardsSource loseableRewards;

    // Raised once the player has left, after the life is spent (or there was none to spend).
    engine::Event<LevelFailedPopup&> Execute;

    void TryAgainButton();
    void QuitGame();

protected:
    void Awake() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void TryAgain();

    LosingRewardVisualBuilder _rewardBuilder;
    std::shared_ptr<LifeConsumer> _consumer;
    engine::CancellationTokenSource _destroyToken;
};

}  // namespace game
