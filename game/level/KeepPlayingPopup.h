#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/ui/Text.h"
#include "game/level/KeepPlayingInitialData.h"
#include "game/level/LosingRewardVisualBuilder.h"
#include "game/level/QuitLevelPopup.h"
#include "game/popups/BasePopup.h"
#include "game/ui/UIButton.h"

namespace game {

class Bundle;
class RewardedVideosConsumer;

// Out of mistakes: extra mistakes for coins (dearer with each coin purchase in the level) or for
// a rewarded ad a few times, and a give-up that takes two taps.
class KeepPlayingPopup : public BasePopup {
public:
    static constexpr const char* BundlePlace = "keep_playing";

    // Set by the scene.
    engine::Ref<engine::GameObject> _keepPlayingRewarded;
    engine::Ref<engine::ui::Text> _onlyCertainAmountOfPeopleText;
    engine::Ref<engine::ui::Text> _keepPlayingAmountText;
    engine::Ref<engine::ui::Text> _keepPlayingMistakeText;
    engine::Ref<engine::ui::Text> _rewardedMistakeAmountText;
    // The store bundle card offered from "goto_menu_level" on.
    engine::Ref<Bundle> _endOfGameBundle;
    // The panel is this much shorter while no bundle is offered; the scene holds the parts above
    // the bundle to the panel's top and those below it to its bottom, so the gap closes.
    engine::Ref<engine::GameObject> _panel;
    float _bundleSpace = 0;
    engine::Ref<engine::GameObject> _losingRewardsRect;
    engine::Ref<engine::GameObject> _mistakePanel1;
    engine::Ref<engine::GameObject> _mistakePanel2;
    engine::Ref<UIButton> keepPlayingButton;
    engine::Ref<UIButton> keepPlayingRewardedButton;
    engine::Ref<UIButton> giveUpButtons[2];
    LoseableRewardsSource loseableRewards;

    // Extra mistakes were bought; true when an ad paid.
    engine::Event<KeepPlayingPopup&, bool> Executed;
    // The player gave up and left, after the life was spent.
    engine::Event<KeepPlayingPopup&> Execute;

    // Filled by the controller before showing.
    KeepPlayingInitialData _data;

    int KeepPlayingAmount() const { return _keepPlayingAmount; }
    bool OnOfferPage() const { return _onMistakePanel1; }
    // The store bundle chosen for this level ("bundle_hard", "bundle_safety"), or empty below
    // the level the bundles start at.
    const std::string& BundleId() const { return _bundleId; }

    void KeepPlaying();
    void KeepPlayingRewarded();
    void GiveUp();

protected:
    void Awake() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void ShowPage(bool offer);
    void ShowBundle();
    void FitPanel(bool bundleShown);

    LosingRewardVisualBuilder _rewardBuilder;
    engine::CancellationTokenSource _destroyToken;
    std::shared_ptr<RewardedVideosConsumer> _adConsumer;
    int _keepPlayingAmount = 0;
    float _panelHeightWithBundle = 0;
    bool _onMistakePanel1 = true;
    std::string _bundleId;
};

}  // namespace game
