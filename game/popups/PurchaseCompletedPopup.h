#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/text/TextAdapter.h"
#include "game/popups/BasePopup.h"

namespace game {

class Reward;
class RewardComponent;
class UIButton;

// The reward summary: a title, one row per granted reward that has a shop-row template, and a
// Continue that flies the rows' rewards to their counters. It grants nothing: callers execute the
// rewards before they show it. One instance lives in each scene that shows summaries.
class PurchaseCompletedPopup : public BasePopup {
public:
    // Set by the template.
    engine::Ref<UIButton> continueButton;
    engine::Ref<engine::RectTransform> rewardsParent;
    engine::Ref<framework::TextAdapter> titleText;
    // Continue also hides the popup, once it has raised its events and started the flight.
    bool hideOnContinue = false;

    // Each with the popup. The collect events speak for the current fill only: a flight started
    // before the next Initialize reports nothing more.
    engine::Event<PurchaseCompletedPopup&> Continue;
    engine::Event<PurchaseCompletedPopup&> CollectStarted;
    engine::Event<PurchaseCompletedPopup&> CollectCompleted;
    // One per landed icon (once for a reward with nothing to fly).
    engine::Event<PurchaseCompletedPopup&, Reward&> RewardCollectCompleted;

    // Replaces the rows and the title; neither shows the popup nor grants anything. Rewards whose
    // kind has no shop-row template, and those whose template is missing, get no row.
    void Initialize(std::string title, std::vector<std::shared_ptr<Reward>> rewards);
    const std::string& Title() const { return _title; }
    // The list of the last Initialize, rows or not.
    const std::vector<std::shared_ptr<Reward>>& Rewards() const { return _rewards; }
    // The live rows of the last Initialize, in order.
    std::vector<RewardComponent*> RewardComponents() const;
    // Whether the rows of this fill have been flown.
    bool IsCollected() const { return _collected; }

    // The Continue tap: Continue, the flight (once per Initialize, nothing without rows), then
    // the hide the template asks for.
    void OnContinueClick();

protected:
    void Awake() override;
    // Plays the reward-screen sound as the show starts.
    void OnPopupShowStarted() override;

private:
    void Collect();
    // Shrinks the rows' holder, about its centre, until its rows fit the width it was built with.
    void FitRewards(engine::RectTransform& parent);

    std::string _title;
    std::vector<std::shared_ptr<Reward>> _rewards;
    std::vector<engine::Ref<RewardComponent>> _rewardComponents;
    bool _collected = false;
    // The holder's size as the template made it, before any shrinking.
    engine::Vector2 _rewardsSize{};
    // Counts Initialize calls, so a flight knows whether its fill is still shown.
    unsigned _fill = 0;
};

}  // namespace game
