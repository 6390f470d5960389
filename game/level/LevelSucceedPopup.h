#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/level/LevelSucceedInitialData.h"
#include "game/popups/BasePopup.h"
#include "game/ui/UIButton.h"

namespace game {

class CoinReward;
class Reward;
class RewardedVideosConsumer;

// The end of a won level: its groups, the end-of-level coins (doubled by an ad if the player
// wants), the seven-level chapter bar with its reward every seventh level, and the rating prompt
// at levels 5 and 15. A claim pays once and raises Executed once.
class LevelSucceedPopup : public BasePopup {
public:
    using RewardList = std::vector<std::shared_ptr<Reward>>;
    static constexpr int GiftPerLevel = 7;

    // Set by the scene.
    engine::Ref<engine::GameObject> _giftImage;
    engine::Ref<engine::ui::Slider> _chapterSlider;
    engine::Ref<engine::ui::Text> _chapterText;
    // The caption over the chapter bar.
    engine::Ref<engine::GameObject> _chapterLabel;
    engine::Ref<engine::ui::Text> _levelCompletedText;
    engine::Ref<engine::ui::Text> _hardLevelCompletedText;
    engine::Ref<engine::ui::Text> _coinText;
    engine::Ref<engine::ui::Text> _claimCoinText;
    engine::Ref<engine::ui::Text> _claim2xCoinText;
    engine::Ref<engine::GameObject> _foundGroups;
    engine::Ref<UIButton> _coinButton;
    engine::Ref<UIButton> _coinButton2x;
    engine::Ref<UIButton> _chestButton;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    float _groupsRoom = 0;  // the viewport's height as built: the most the groups may take
    // The chest's bubble: a panel and its text listing the next chapter's rewards.
    engine::Ref<engine::GameObject> _bubble;
    engine::Ref<engine::ui::Text> _bubbleText;
    engine::Ref<engine::GameObject> _rewardsContainer;

    // Shows granted chapter rewards with a title; the purchase-completed popup takes this on.
    std::function<void(const RewardList&, const std::string& title)> showChapterRewards;

    // The coin claim is complete: the reward that was paid.
    engine::Event<LevelSucceedPopup&, std::shared_ptr<Reward>> Executed;

    // Filled by the controller before showing.
    LevelSucceedInitialData _data;

    // The rewards of the chapter that ends at levelNo's chapter position; empty when the
    // bundle is missing.
    static RewardList GetChapterRewards(int levelNo);

    bool HasReward() const { return _hasReward; }
    void Claim();
    void Claim2x();
    void ChestButton_Click();

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;
    void OnApplicationQuit() override;

private:
    void BuildEndScreen();
    void FitGroupsToWholePanels(float panelHeight, bool hardLine);
    // The views of what the running events earned in this level.
    void ShowEventRewards();
    void AdvanceChapter();
    void ChapterAdvanced(int to);
    void ExecuteChapterRewards(const RewardList& rewards, const std::string& title,
                               const std::string& reason);
    void SetClaimable(bool claimable);
    void RaiseExecuted(std::shared_ptr<Reward> reward);
    std::shared_ptr<CoinReward> CoinRewardOnce();
    std::shared_ptr<CoinReward> Coin2xRewardOnce();

    std::shared_ptr<CoinReward> _coinReward;
    std::shared_ptr<CoinReward> _coin2xReward;
    std::shared_ptr<RewardedVideosConsumer> _adConsumer;
    // Listens for the 2x ad ending without its reward, which gives the claims back.
    engine::EventToken _adDroppedToken = 0;
    void StopListeningForDroppedAd();
    bool _hasReward = false;
    bool _isDailyGame = false;
    bool _executedRaised = false;
};

}  // namespace game
