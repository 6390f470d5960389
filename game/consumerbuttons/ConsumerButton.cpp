/*
 * Ties a UI button to a consumer: Initialize binds it and follows its price, a tap runs its
 * Execute, and the outcome comes back through callbacks that raise Executed or NonExecuted.
 * Payment and icon loading can both finish after the button is gone, so their continuations hold
 * an engine::Ref and test it before touching the button. OnDestroy ends the price subscription and
 * cancels the icon load before the base teardown.
 */
#include "game/consumerbuttons/ConsumerButton.h"

#include <exception>

#include "engine/tasks/Forget.h"
#include "framework/core/Debugger.h"
#include "game/icons/BackgroundVisualDataManager.h"
#include "game/popups/BasePopup.h"

namespace game {

void ConsumerButton::Initialize(std::shared_ptr<game::Consumer> consumer) {
    if (!consumer) {
        framework::Debugger::LogWarning("ConsumerButton on " + GetGameObject().Path() +
                                        ": no consumer to bind");
        return;
    }
    // Must come before _consumer is replaced, because the token belongs to the old consumer's
    // event.
    StopListening();
    _consumer = std::move(consumer);
    if (background) {
        if (auto sprite = BackgroundVisualDataManager::GetIcon(_consumer->Name()))
            background->SetSprite(sprite);
    }
    // The handler covers price changes; the current price is written directly below, without a
    // call to OnConsumerAmountChanged.
    _amountToken = _consumer->AmountChanged.Subscribe(
        [this](int amount) {
            Amount = std::to_string(amount);
            OnConsumerAmountChanged(amount);
        },
        *this);
    Name = _consumer->Name();
    Amount = std::to_string(_consumer->Amount());
}

void ConsumerButton::OnConsumerAmountChanged(int) {}

void ConsumerButton::OnButtonClick() {
    if (!Enabled() || !Interactable()) return;
    UIButton::OnButtonClick();
    if (!_consumer) {
        framework::Debugger::LogWarning("ConsumerButton on " + GetGameObject().Path() +
                                        ": tapped with no consumer");
        return;
    }
    // The consumer may answer later (a rewarded ad), after the button is gone.
    const engine::Ref<ConsumerButton> self(this);
    // This local owner keeps the consumer alive through Execute even if a callback rebinds the
    // button and replaces _consumer.
    const std::shared_ptr<game::Consumer> consumer = _consumer;
    try {
        // The consumer keeps its callbacks until the next payment, so they must not keep it.
        const std::weak_ptr<game::Consumer> weak = consumer;
        consumer->Execute(
            [self](bool result) {
                if (self) self->Executed.Raise(*self.Get(), result);
            },
            [self, weak] {
                // NonExecuted is raised before the popup opens. The popup depends on the consumer
                // still existing, not on the button.
                if (self) self->NonExecuted.Raise(*self.Get());
                if (auto paying = weak.lock()) {
                    if (BasePopup* popup = paying->GetPopup()) popup->ChangeVisibility(true, false);
                }
            });
    } catch (const std::exception& error) {
        framework::Debugger::LogWarning("ConsumerButton on " + GetGameObject().Path() + ": paying " +
                                        consumer->Name() + " failed (" + error.what() +
                                        "); the button stays usable");
    }
}

void ConsumerButton::OnDestroy() {
    StopListening();
    _iconToken.Cancel();
    UIButton::OnDestroy();
}

void ConsumerButton::StopListening() {
    // A zero token means no subscription, so a call before any binding or a second call in a row
    // does nothing.
    if (_consumer && _amountToken) _consumer->AmountChanged.Unsubscribe(_amountToken);
    _amountToken = 0;
}

void ConsumerButton::LoadIcon(std::function<void(std::shared_ptr<engine::render::Sprite>)> apply) {
    // Cancelling before the source is replaced makes the old load drop its sprite, even if that
    // arrives after the newer one.
    _iconToken.Cancel();
    _iconToken = engine::CancellationTokenSource();
    if (!_consumer) return;
    auto loading =
        LoadIconAsync(engine::Ref<ConsumerButton>(this), _consumer, _iconToken.Token(), std::move(apply));
    engine::Forget(std::move(loading), "ConsumerButton.LoadIcon");
}

// Static with its arguments taken by value, so the coroutine owns what it needs across the
// suspension and does not rely on a live button.
engine::Task<> ConsumerButton::LoadIconAsync(
    engine::Ref<ConsumerButton> self, std::shared_ptr<game::Consumer> consumer,
    engine::CancellationToken token, std::function<void(std::shared_ptr<engine::render::Sprite>)> apply) {
    std::shared_ptr<engine::render::Sprite> sprite;
    try {
        auto loading = consumer->GetIcon(token);
        sprite = co_await std::move(loading);
    } catch (const std::exception&) {
        // The price still shows without its icon.
        co_return;
    }
    // Tested after the await because a newer load or the button's end can come while the icon is
    // loading.
    if (token.IsCancellationRequested() || !self) co_return;
    apply(std::move(sprite));
}

}  // namespace game
