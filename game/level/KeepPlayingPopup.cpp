/*
 * Offers extra mistakes for coins or an ad, or lets the player give up. OnShow turns _data into
 * the price, the texts, the ad button's visibility and the bundle choice, so _data must be filled
 * before the popup is shown. Both ways of paying raise Executed and then hide the popup, while
 * giving up goes through a second page and raises Execute.
 */
#include "game/level/KeepPlayingPopup.h"

#include <memory>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Debugger.h"
#include "game/store/Bundle.h"
#include "game/audio/GameAudioManager.h"
#include "game/config/RemoteConfig.h"
#include "game/consumers/CoinConsumer.h"
#include "game/consumers/RewardedVideosConsumer.h"
#include "game/level/LevelPercentageService.h"

namespace game {

void KeepPlayingPopup::Awake() {
    BasePopup::Awake();
    if (keepPlayingButton) keepPlayingButton->Click.Subscribe([this](UIButton&) { KeepPlaying(); }, *this);
    if (keepPlayingRewardedButton)
        keepPlayingRewardedButton->Click.Subscribe([this](UIButton&) { KeepPlayingRewarded(); }, *this);
    for (const auto& button : giveUpButtons) {
        if (button) button->Click.Subscribe([this](UIButton&) { GiveUp(); }, *this);
    }
}

void KeepPlayingPopup::OnShow() {
    BasePopup::OnShow();
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayOutOfMistake();

    // Without a source the list is empty, which keeps the row hidden.
    const auto rewards = loseableRewards ? loseableRewards() : std::vector<std::shared_ptr<Reward>>{};
    // The row waits hidden in the scene: it shows only what is at stake.
    if (_losingRewardsRect) _losingRewardsRect->SetActive(!rewards.empty());
    if (!rewards.empty() && _losingRewardsRect) {
        // The row is emptied before it is filled, so showing the popup again does not add to the
        // earlier rewards.
        ClearLosingRewards(*_losingRewardsRect);
        _rewardBuilder.CreateLosingRewards(_losingRewardsRect.Get(), rewards, _destroyToken.Token());
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(_losingRewardsRect->Transform());
    }

    ShowPage(true);
    // Only coin purchases raise the price; the price list's last entry repeats.
    _keepPlayingAmount = RemoteConfig::GetKeepPlayingPrice(_data.KeepPlayedCount - _data.Used + 1);
    if (_keepPlayingRewarded)
        _keepPlayingRewarded->SetActive(_data.Used <
                                        RemoteConfig::GetMistakes("keep_playing_rewarded_limit", 3));

    if (_onlyCertainAmountOfPeopleText) {
        // A hard daily game gets the empty text, as the percentage is looked up by level number.
        const bool hard = _data.Difficulty == Difficulty::HARD && !_data.IsDailyGame;
        _onlyCertainAmountOfPeopleText->SetText(
            hard
                ? "Only %" +
                      LevelPercentageService::Format(LevelPercentageService::GetFailPercentage(_data.Level)) +
                      " beat this level"
                : "");
    }
    if (_keepPlayingAmountText) _keepPlayingAmountText->SetText(std::to_string(_keepPlayingAmount));
    if (_keepPlayingMistakeText)
        _keepPlayingMistakeText->SetText("+" + std::to_string(RemoteConfig::GetMistakes("keep_playing", 3)));
    if (_rewardedMistakeAmountText)
        _rewardedMistakeAmountText->SetText(
            "+" + std::to_string(RemoteConfig::GetMistakes("keep_playing_rewarded", 1)));

    // Cleared so that a choice from an earlier showing cannot remain when this level is below the
    // starting one.
    _bundleId.clear();
    if (_data.Level >= RemoteConfig::GetGameConfig("goto_menu_level"))
        _bundleId = _data.Difficulty == Difficulty::HARD ? "bundle_hard" : "bundle_safety";
    ShowBundle();
}

void KeepPlayingPopup::ShowBundle() {
    if (!_endOfGameBundle) return;
    // Starts from the state without a card, so both early returns below leave the card hidden and
    // the panel short.
    _endOfGameBundle->GetGameObject().SetActive(false);
    FitPanel(false);
    if (_bundleId.empty()) return;
    const auto bundles = RemoteConfig::BundlesNew();
    if (!bundles || !bundles->count(_bundleId)) {
        // _bundleId stays set here, so BundleId() can name a bundle although no card is shown.
        framework::Debugger::LogWarning("KeepPlayingPopup: \"BundlesNew\" has no \"" + _bundleId +
                                        "\"; no bundle is offered");
        return;
    }
    _endOfGameBundle->GetGameObject().SetActive(true);
    _endOfGameBundle->SetBundle(bundles->at(_bundleId), BundlePlace);
    FitPanel(true);
}

void KeepPlayingPopup::FitPanel(bool bundleShown) {
    if (!_panel || _bundleSpace <= 0) return;
    engine::RectTransform& rect = _panel->Transform();
    // The full height is measured once, before the first change, and later sizes start from it, so
    // repeated calls do not keep shrinking the panel. A height of 1000 with a space of 200 gives
    // 800 without a bundle and 1000 with one.
    if (_panelHeightWithBundle <= 0) _panelHeightWithBundle = rect.SizeDelta().y;
    rect.SetSizeDelta({rect.SizeDelta().x, _panelHeightWithBundle - (bundleShown ? 0 : _bundleSpace)});
}

void KeepPlayingPopup::OnDestroy() {
    // Cancels the token that was handed to CreateLosingRewards.
    _destroyToken.Cancel();
    BasePopup::OnDestroy();
}

void KeepPlayingPopup::ShowPage(bool offer) {
    _onMistakePanel1 = offer;
    if (_mistakePanel1) _mistakePanel1->SetActive(offer);
    if (_mistakePanel2) _mistakePanel2->SetActive(!offer);
}

void KeepPlayingPopup::KeepPlaying() {
    auto consumer = std::make_shared<CoinConsumer>();
    consumer->SetAmount(_keepPlayingAmount);
    consumer->Reason = "keep_playing";
    engine::Ref<KeepPlayingPopup> self(this);
    consumer->Execute(
        [self](bool) {
            if (!self) return;
            // False marks a coin purchase. The popup is tested first because it may be gone when
            // the consumer calls back.
            self->Executed.Raise(*self, false);
            self->Hide(false);
        },
        // Runs inside Execute, while the consumer is alive.
        [payer = consumer.get()] {
            if (BasePopup* store = payer->GetPopup()) store->Show(false);
        });
}

void KeepPlayingPopup::KeepPlayingRewarded() {
    // Kept by the popup: the consumer must outlive the ad it waits for.
    _adConsumer = std::make_shared<RewardedVideosConsumer>();
    _adConsumer->Reason = "mistake";
    engine::Ref<KeepPlayingPopup> self(this);
    _adConsumer->Execute([self](bool) {
        if (!self) return;
        self->Executed.Raise(*self, true);
        self->Hide(false);
    });
}

void KeepPlayingPopup::GiveUp() {
    // The first tap only turns to the second page; a tap there leaves the level. OnShow goes back
    // to the offer page, so each showing takes two taps again.
    if (_onMistakePanel1) {
        ShowPage(false);
        return;
    }
    Hide(false);
    engine::Ref<KeepPlayingPopup> self(this);
    QuitLevelPopup::QuitExecute("level_failed", [self] {
        // Raised from the callback of QuitExecute, not directly by the tap.
        if (self) self->Execute.Raise(*self);
    });
}

}  // namespace game
