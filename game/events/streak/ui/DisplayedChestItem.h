#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/ui/UIButton.h"

namespace game {

class BaseChestReward;

// The stage reward as a chest: its picture, and a bubble of its contents that a tap on the chest
// opens and the next closes.
class DisplayedChestItem : public framework::BaseUIComponent {
public:
    // Set by the template.
    std::string rewardRowTemplate;
    engine::Ref<UIButton> chestButton;
    engine::Ref<engine::RectTransform> displayedRewardsRect;
    engine::Ref<engine::ui::Image> chestImage;
    engine::Ref<engine::GameObject> rewards;

    engine::Task<> Init(std::shared_ptr<BaseChestReward> chest);
    void Close();
    bool RewardsVisible() const { return _rewardsVisible; }
    const std::shared_ptr<BaseChestReward>& Chest() const { return _chest; }

protected:
    void OnDestroy() override;

private:
    void CreateRewardsForDisplay(const std::shared_ptr<BaseChestReward>& chest);
    void OnChestClicked();
    void SetBubble(bool visible);

    std::shared_ptr<BaseChestReward> _chest;
    bool _rewardsVisible = false;
    engine::EventToken _click = 0;
};

}  // namespace game
