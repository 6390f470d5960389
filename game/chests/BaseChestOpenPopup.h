#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "framework/zui/UIElement.h"
#include "game/popups/BasePopup.h"

namespace game {

class BaseChestReward;
class Reward;
class RewardsContainer;
class UIButton;

// The general flow of opening a granted chest: an open button, the contents as shop-row views, and
// a Continue that flies them to their counters once and raises Continued when they have landed (at
// once when nothing flies). It grants nothing: the chest did when it was executed.
class BaseChestOpenPopup : public BasePopup {
public:
    // Set by the scene.
    engine::Ref<UIButton> continueButton;
    engine::Ref<engine::GameObject> continueText;
    engine::Ref<UIButton> openButton;
    engine::Ref<engine::GameObject> openText;
    engine::Ref<RewardsContainer> rewardsContainer;
    engine::Ref<framework::zui::UIElement> rewardsElement;

    engine::Event<BaseChestOpenPopup&> Continued;

    // Shows the chest closed with these contents (the copies it granted).
    virtual void Initialize(BaseChestReward& chest, const std::vector<std::shared_ptr<Reward>>& contents);
    virtual void OnOpenButtonClick();
    void OnContinueButtonClick();
    bool IsCollected() const { return _isCollected; }
    // Empties the contents list.
    void ResetContent();

    void OpenButtonActivated(bool shown);
    void ContinueButtonActivated(bool shown);
    // The continue button after a second, unless the popup was filled again meanwhile.
    void ContinueButtonActivatedAsync(bool shown);

protected:
    void Awake() override;
    virtual void StartAnimation();

private:
    bool _isCollected = false;
    // Counts fills, so a late wait never shows the next chest's Continue.
    unsigned _fill = 0;
};

}  // namespace game
