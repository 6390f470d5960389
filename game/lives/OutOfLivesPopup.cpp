/*
 * Turns a tap on either button into a payment and then into lives. FillLives and WatchAndReward
 * each build a consumer, keep it in _consumer, and pass a success callback that grants the lives
 * and starts the heart animation. The animation holds an input lock, and _locked records that this
 * popup owns it. Release is the one way the lock is given back, and calling it twice is harmless
 * because the flag is cleared first.
 */
#include "game/lives/OutOfLivesPopup.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/tween/Tweens.h"
#include "framework/core/Debugger.h"
#include "game/app/App.h"
#include "game/config/RemoteConfig.h"
#include "game/consumers/CoinConsumer.h"
#include "game/consumers/RewardedVideosConsumer.h"
#include "game/lives/LifeTimer.h"
#include "game/rewards/LifeReward.h"

namespace game {

using framework::Debugger;

std::optional<int> OutOfLivesPopup::Price() {
    const auto prices = RemoteConfig::BoosterPrices();
    if (prices) {
        if (const auto found = prices->find("life"); found != prices->end()) return found->second;
    }
    Debugger::LogError(
        "OutOfLivesPopup: the booster prices have no \"life\" entry, so lives cannot be bought with coins");
    return std::nullopt;
}

void OutOfLivesPopup::Awake() {
    const std::optional<int> price = Price();
    if (fillLifePriceText) fillLifePriceText->SetText(price ? std::to_string(*price) : "-");
    if (fillButton) {
        // The label shows "-" in this case, and FillLives checks the price again itself.
        if (!price) fillButton->SetInteractable(false);
        fillButton->Click.Subscribe([this](UIButton&) { FillLives(); }, *this);
    }
    if (watchButton) watchButton->Click.Subscribe([this](UIButton&) { WatchAndReward(); }, *this);
    BasePopup::Awake();
}

void OutOfLivesPopup::OnShow() {
    for (std::size_t i = 0; i < hearts.size(); ++i) {
        engine::ui::Image* heart = hearts[i].Get();
        if (!heart) continue;
        // Empty slots again: the last purchase filled them.
        heart->GetGameObject().SetActive(false);
        // With CoinLives at 3, the slots from index 3 on are hidden whole through their parent, so
        // no empty slot shows for a life that is not sold.
        if (i >= static_cast<std::size_t>(CoinLives) && heart->GetGameObject().Parent())
            heart->GetGameObject().Parent()->SetActive(false);
    }
    if (maxLifeText) maxLifeText->SetText(std::to_string(CoinLives));
    BasePopup::OnShow();
}

void OutOfLivesPopup::FillLives() {
    const std::optional<int> price = Price();
    // Without a price nothing is charged and no life is granted.
    if (!price) return;
    auto consumer = std::make_shared<CoinConsumer>();
    consumer->SetAmount(*price);
    consumer->Reason = Reason;
    _consumer = consumer;
    engine::Ref<OutOfLivesPopup> self(this);
    consumer->Execute(
        [self](bool) {
            // The grant is static and comes before the check of self, so a player who has paid
            // gets the lives even if the popup is gone; only the animation is dropped.
            ExecuteLifeReward(CoinLives);
            if (self) self->PrepareHearts(CoinLives);
        },
        // Weak: the consumer keeps this callback.
        [weak = std::weak_ptr<Consumer>(consumer)] {
            const auto payment = weak.lock();
            if (!payment) return;
            if (BasePopup* store = payment->GetPopup()) {
                store->Show(false);
            } else {
                Debugger::LogWarning(
                    "OutOfLivesPopup: too few coins and this scene has no popup that sells them");
            }
        });
}

void OutOfLivesPopup::WatchAndReward() {
    auto consumer = std::make_shared<RewardedVideosConsumer>();
    consumer->Reason = AdReason;
    // Held here: the ad's reward reaches the consumer only while it lives.
    _consumer = consumer;
    engine::Ref<OutOfLivesPopup> self(this);
    consumer->Execute(
        [self](bool) {
            ExecuteLifeReward(AdLives);
            if (self) self->PrepareHearts(AdLives);
        },
        [] { Debugger::Log("OutOfLivesPopup: no rewarded ad is ready"); });
}

// Coin and ad grants are both recorded under Reason; AdReason goes to the ad consumer alone.
void OutOfLivesPopup::ExecuteLifeReward(int lifeAmount) {
    LifeReward reward;
    reward.Amount = lifeAmount;
    reward.Reason = Reason;
    reward.Execute(true);
}

void OutOfLivesPopup::PrepareHearts(int count) {
    // A second call restarts the hearts from the first one, and the check of _locked keeps the
    // input lock from being taken twice.
    _heartsSequence.Kill();
    if (!_locked) App::DisabledEventSystem(InputLockKey);
    _locked = true;
    // A count of 3 with only two hearts set by the scene animates two, and a negative count
    // animates none.
    const int shown = std::clamp(count, 0, static_cast<int>(hearts.size()));
    _heartsSequence = engine::tween::NewSequence();
    for (int i = 0; i < shown; ++i) {
        engine::Ref<engine::ui::Image> heart = hearts[static_cast<std::size_t>(i)];
        // The start is fixed, not read: each heart grows from twice its size whatever it showed.
        auto grow = engine::tween::To([] { return HeartStartScale; },
                                      [heart](float scale) {
                                          if (!heart) return;
                                          heart->GetGameObject().SetActive(true);
                                          heart->Transform().SetLocalScale({scale, scale, 1});
                                      },
                                      1.0f, HeartDuration);
        // Three hearts start at 0, 0.3 and 0.6 s and take 0.6 s each, so neighbours overlap by
        // half and the whole run lasts 1.2 s.
        _heartsSequence.Insert(i * HeartInterval, grow);
    }
    // The completion callback holds a bare this, so it relies on the sequence being linked to the
    // popup.
    _heartsSequence.SetLink(*this);
    _heartsSequence.OnComplete([this] { FinishHearts(); });
}

void OutOfLivesPopup::FinishHearts() {
    // Release must come before Hide: with _locked already false, OnHide does not kill the sequence
    // that is just completing.
    Release();
    Hide(true);
    if (LifeTimer* timer = LifeTimer::Instance()) timer->UpdateLifeAmountText();
}

void OutOfLivesPopup::Release() {
    if (!_locked) return;
    _locked = false;
    // At a scene's end the App may be gone first; it gave input back itself.
    if (App::Instance()) App::EnabledEventSystem(InputLockKey);
}

void OutOfLivesPopup::OnHide() {
    // Hidden by anything else mid-animation: the hearts stop and input comes back.
    if (_locked) {
        // Killed before the release, so its completion cannot call Hide a second time.
        _heartsSequence.Kill();
        Release();
    }
    BasePopup::OnHide();
}

void OutOfLivesPopup::OnCloseButtonClick() {
    BasePopup::OnCloseButtonClick();
    Hide(false);
}

void OutOfLivesPopup::OnDestroy() {
    Release();
    BasePopup::OnDestroy();
}

}  // namespace game
