#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/BaseComponent.h"
#include "game/rewards/RewardsContainer.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIElementGroupAnimationComponent.h"

namespace game {

class Reward;
class RewardComponent;

// A panel inside an event page listing won rewards; its continue button flies them to their
// counters.
class EventRewardWinPopupItem : public framework::BaseComponent {
public:
    // Set by the template.
    engine::Ref<UIButton> continueButton;
    // Holds the reward views.
    engine::Ref<RewardsContainer> rewards;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<UIElementGroupAnimationComponent> animation;

    engine::Event<EventRewardWinPopupItem&> Continue;
    engine::Event<EventRewardWinPopupItem&> CollectStarted;
    engine::Event<EventRewardWinPopupItem&> CollectCompleted;
    engine::Event<EventRewardWinPopupItem&, Reward&> RewardCollectCompleted;

    // A view for each reward whose kind has a shop view; an empty title keeps the template's.
    void Initialize(const std::vector<std::shared_ptr<Reward>>& won, const std::string& title);
    void Show();
    void Hide();
    const std::vector<engine::Ref<RewardComponent>>& RewardComponents() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnContinue();

    engine::EventToken _continue = 0;
};

}  // namespace game
