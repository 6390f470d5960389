/*
 * Binds one shop row to a reward and its price and carries out the purchase. Initialize reads both
 * from the entry, fills the labels and starts two icon loads that share one cancellation token.
 * Buy runs the price's consumer, and its callback grants a copy of the reward and sends it to the
 * collector.
 */
#include "game/store/BoosterShopItem.h"

#include <exception>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tasks/Forget.h"
#include "framework/core/Debugger.h"
#include "game/consumers/Consumer.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardCollector.h"
#include "game/store/StoreRewards.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using framework::Debugger;

// The image and consumer are taken by value because the coroutine can outlive the call that
// started it.
engine::Task<> LoadConsumerIcon(engine::Ref<engine::ui::Image> image, std::shared_ptr<Consumer> consumer,
                                engine::CancellationToken token) {
    std::shared_ptr<engine::render::Sprite> sprite;
    try {
        auto icon = consumer->GetIcon(token);
        sprite = co_await std::move(icon);
    } catch (const engine::OperationCanceled&) {
        co_return;
    } catch (const std::exception& error) {
        Debugger::LogWarning("BoosterShopItem: the " + consumer->Name() + " icon did not load: " + error.what());
        co_return;
    }
    // Checked again after the wait: the row may have been given another entry or destroyed
    // meanwhile, and a late icon must not replace the newer one.
    if (token.IsCancellationRequested() || !image || !sprite) co_return;
    image->SetSprite(std::move(sprite));
}

}  // namespace

void BoosterShopItem::Start() {
    BaseUIComponent::Start();
    // The flag keeps the click handler single, since a second subscription would buy twice per
    // tap.
    if (buyButton && !_hooked) {
        _hooked = true;
        buyButton->Click.Subscribe([this](UIButton&) { Buy(); }, *this);
    }
}

bool BoosterShopItem::Initialize(const ShopBoosterJsonData& entry) {
    _reward = entry.Reward ? store_rewards::ReadOne(*entry.Reward, "BoosterShopItem") : nullptr;
    // Cleared first, so a price that fails to read cannot leave the previous entry's price in the
    // row.
    _consumer.reset();
    if (entry.Consumer) {
        try {
            _consumer = Consumer::JsonFamily().Read(entry.Consumer->value);
        } catch (const std::exception& error) {
            Debugger::LogWarning(std::string("BoosterShopItem: the price cannot be read (") + error.what() + ")");
        }
    }
    if (!_reward || !_consumer) {
        Debugger::LogWarning("BoosterShopItem: a booster row without a readable reward and price is hidden");
        GetGameObject().SetActive(false);
        return false;
    }
    _reward->Reason = Reason;
    _consumer->Reason = Reason;
    if (count) count->SetText(_reward->GetFormatedAmount());
    if (buyButtonText) buyButtonText->SetText(std::to_string(_consumer->Amount()));
    // Stops the icon loads of an earlier entry. A cancelled source stays cancelled, so the new
    // loads need a fresh one.
    _token.Cancel();
    _token = engine::CancellationTokenSource();
    if (image) engine::Forget(store_rewards::LoadIcon(image, _reward, _token.Token()), "BoosterShopItem icon");
    if (buyButtonIcon)
        engine::Forget(LoadConsumerIcon(buyButtonIcon, _consumer, _token.Token()), "BoosterShopItem price icon");
    CheckButton();
    return true;
}

void BoosterShopItem::CheckButton() {
    if (buyButton) buyButton->SetInteractable(_consumer && _consumer->IsActive());
}

void BoosterShopItem::Buy() {
    if (!_reward || !_consumer) return;
    // The callback may run after the row is gone, so it holds a checked Ref, and a weak pointer
    // that does not keep the reward alive.
    const engine::Ref<BoosterShopItem> self(this);
    const std::weak_ptr<Reward> sold = _reward;
    _consumer->Execute([self, sold](bool) {
        BoosterShopItem* row = self.Get();
        const std::shared_ptr<Reward> reward = sold.lock();
        if (!row || !reward) return;
        // Paying changes what the player can afford, so the button is evaluated again.
        row->CheckButton();
        // A copy flies, so the row's own reward never gathers the fly delay of earlier buys.
        row->_lastGrant = store_rewards::Copy(*reward);
        row->_lastGrant->Execute(true);
        // The flight starts at the booster's image, or at the row itself when the template has
        // none.
        const engine::Vector3 start = row->image ? row->image->Transform().Position() : row->Transform().Position();
        RewardCollector::Collect({row->_lastGrant, start}, {});
    });
}

void BoosterShopItem::OnDestroy() {
    // Ends icon loads still under way before the row goes.
    _token.Cancel();
    BaseUIComponent::OnDestroy();
}

}  // namespace game
