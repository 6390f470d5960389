#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/popups/BasePopup.h"
#include "game/ui/UIButton.h"

namespace game {

class Consumer;

// Sells three lives for coins or one for a rewarded ad. The lives are granted and saved first;
// then the hearts fill one by one with input locked, and the popup closes when they are done.
// The lock is given back however the animation ends: finished, hidden, or destroyed. Payment and
// lives go through the player manager's live record, as every price and grant does.
class OutOfLivesPopup : public BasePopup {
public:
    static constexpr int CoinLives = 3;
    static constexpr int AdLives = 1;
    static constexpr double HeartInterval = 0.3;
    static constexpr double HeartDuration = 0.6;
    static constexpr float HeartStartScale = 2;
    static constexpr const char* InputLockKey = "OutOfLives";
    static constexpr const char* Reason = "out_of_lives";
    static constexpr const char* AdReason = "life";

    // Set by the scene before the popup is created: the coin price, the filled hearts (each under
    // its own slot object, hidden until it fills), the count the purchase fills to, the buttons.
    engine::Ref<engine::ui::Text> fillLifePriceText;
    std::vector<engine::Ref<engine::ui::Image>> hearts;
    engine::Ref<engine::ui::Text> maxLifeText;
    engine::Ref<UIButton> fillButton;
    engine::Ref<UIButton> watchButton;

    // Pays the life price in coins; with too few coins the popup that sells coins opens over it.
    void FillLives();
    // A rewarded ad for one life; nothing happens when no ad is shown.
    void WatchAndReward();
    static void ExecuteLifeReward(int lifeAmount);
    // Fills the first `count` hearts, each from twice its size, HeartInterval apart.
    void PrepareHearts(int count);
    bool IsAnimating() const { return _locked; }
    void OnCloseButtonClick() override;

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    // The life price in coins; none (logged) when the remote prices lack it.
    static std::optional<int> Price();
    void FinishHearts();
    void Release();

    std::shared_ptr<Consumer> _consumer;
    engine::tween::SequenceHandle _heartsSequence;
    bool _locked = false;
};

}  // namespace game
