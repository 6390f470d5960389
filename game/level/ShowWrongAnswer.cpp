/*
 * Runs a toast that grows in, can offer a paid reveal and shrinks away before its object is
 * destroyed. OnStarted prepares the coin payment and connects the button, while ShowToast decides
 * whether that button is visible and what price it shows. A tap goes through Reveal to the
 * payment, which answers through one of two callbacks: one raises Showed, the other opens a popup
 * that sells coins.
 */
#include "game/level/ShowWrongAnswer.h"

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Debugger.h"
#include "game/config/Config.h"
#include "game/config/RemoteConfig.h"
#include "game/consumers/CoinConsumer.h"
#include "game/popups/BasePopup.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/ui/UIButton.h"

namespace game {

using framework::Debugger;

std::optional<int> ShowWrongAnswer::Price() {
    // Before the remote blobs are parsed the built-in table stands in.
    const auto remote = RemoteConfig::BoosterPrices();
    // The reference may point into remote, so that local has to live until the lookup is done.
    const Config::IntMap& prices = remote ? *remote : Config::BoosterPrices1();
    if (const auto found = prices.find(PriceKey); found != prices.end()) return found->second;
    Debugger::LogWarning(
        "ShowWrongAnswer: the booster prices have no \"show_wrong_word\" entry, so the "
        "odd word cannot be revealed");
    return std::nullopt;
}

void ShowWrongAnswer::OnStarted() {
    // Without a price no consumer is made, and Reveal then returns before doing anything.
    if (const std::optional<int> price = Price()) {
        _consumer = std::make_shared<CoinConsumer>();
        _consumer->SetAmount(*price);
        _consumer->Reason = PayReason;
    }
    if (_showButton) _clickToken = _showButton->Click.Subscribe([this](UIButton&) { Reveal(); }, *this);
    BaseUIComponent::OnStarted();
}

void ShowWrongAnswer::ShowToast(int levelNo, std::function<void()> callback) {
    AnalyticsManager::CustomEvent("show_wrong_word");
    const std::optional<int> price = Price();
    // The level bound is inclusive: with a setting of 10, level 9 hides the button and level 10
    // shows it.
    const bool offered = price && levelNo >= RemoteConfig::GetGameConfig(LevelKey);
    if (_showButton) _showButton->GetGameObject().SetActive(offered);
    if (_wrongWordPrice) _wrongWordPrice->SetText(price ? std::to_string(*price) : "");

    auto& rect = GetRectTransform();
    rect.SetLocalScale({0, 0, 1});
    _sequence = engine::tween::NewSequence();
    _sequence.Append(engine::tween::Scale(rect, 1, ShowSeconds).SetEase(engine::tween::Ease::OutBack));
    _sequence.SetLink(*this);
    _sequence.OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void ShowWrongAnswer::Reveal() {
    if (_closing || !_consumer) return;
    // The payment may answer after the toast is gone, so its callback tests this reference before
    // raising the event.
    engine::Ref<ShowWrongAnswer> self(this);
    _consumer->Execute(
        [self](bool) {
            if (self) self->Showed.Raise(*self);
        },
        // Weak: the consumer keeps this callback.
        [weak = std::weak_ptr<CoinConsumer>(_consumer)] {
            const auto payment = weak.lock();
            if (!payment) return;
            if (BasePopup* store = payment->GetPopup()) {
                store->Show(false);
            } else {
                Debugger::LogWarning(
                    "ShowWrongAnswer: too few coins to reveal the odd word and this scene has "
                    "no popup that sells them");
            }
        });
}

void ShowWrongAnswer::CloseToast() {
    if (_closing) return;
    // Set before the tween starts, so a second call returns early and Reveal stops taking payments
    // while the toast shrinks.
    _closing = true;
    // The pop-in must stop first, or two tweens would drive the same scale.
    _sequence.Kill();
    engine::tween::Scale(GetRectTransform(), 0, CloseSeconds)
        .SetEase(engine::tween::Ease::OutBack)
        .OnComplete([self = engine::Ref<ShowWrongAnswer>(this)] {
            if (self) engine::Destroy(&self->GetGameObject());
        });
}

void ShowWrongAnswer::OnDestroy() {
    if (_showButton && _clickToken) _showButton->Click.Unsubscribe(_clickToken);
    _clickToken = 0;
    _consumer.reset();
    BaseUIComponent::OnDestroy();
}

}  // namespace game
