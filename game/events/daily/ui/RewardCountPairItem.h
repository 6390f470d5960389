#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/ui/UIButton.h"

namespace game {

class Reward;
class RewardComponent;

// One progress reward on the points bar: its view, the points it needs and a mark once claimed.
// Tapping it asks the page to show what it holds.
class RewardCountPairItem : public framework::BaseUIComponent {
public:
    // Set by the template.
    engine::Ref<engine::RectTransform> icon;
    engine::Ref<engine::ui::Text> countText;
    engine::Ref<engine::GameObject> dotLoading;
    engine::Ref<engine::GameObject> claimedIcon;
    engine::Ref<UIButton> displayRewardsButton;

    engine::Event<UIButton&> OnRewardDisplayButtonClicked;
    int Index = 0;

    // Builds the reward's view, then writes the count once its icon has loaded; a failed load
    // keeps the dots and writes no count.
    engine::Task<> SetAsync(std::shared_ptr<Reward> reward, int count, bool claimed, engine::CancellationToken token);
    void SetClaimIconActive(bool active);
    bool IsClaimIconActive() const { return claimedIcon && claimedIcon->ActiveSelf(); }
    void PlayDotLoading(bool play);

    // Fills the parent with the view, centred.
    static void SetStretch(engine::RectTransform& view);
    // A view of the reward from its kind's offer template under the parent, stretched over it;
    // none for a kind without one.
    static RewardComponent* CreateView(const std::shared_ptr<Reward>& reward, engine::RectTransform& parent);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::EventToken _click = 0;
};

}  // namespace game
