/*
 * Runs a reward row that can be claimed again after a day. Initialize reads the price and rewards
 * and listens to the button; a successful execution leads through OnExecuted to Grant, which saves
 * the rewards and the claim time together. UpdateButton then derives the button's state from the
 * stored time alone, so the state survives a restart. Initialize must come first, because the
 * store key is built from the entry it keeps.
 */
#include "game/store/DailyShopItem.h"

#include <exception>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/storage/DeviceKeys.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/core/Debugger.h"
#include "framework/extensions/TransformExtension.h"
#include "framework/json/DateTimeParser.h"
#include "game/clock/TimerController.h"
#include "game/consumerbuttons/ConsumerButton.h"
#include "game/consumers/Consumer.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/popups/PopupService.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/rewards/Reward.h"
#include "game/startup/DeviceStore.h"
#include "game/store/StoreRewards.h"

namespace game {

using framework::Debugger;

bool DailyShopItem::Initialize(const ConsumerRewardJsonData& entry) {
    // Kept before anything else, since StoreKey() reads its Key from here.
    _data = entry;
    const std::string owner = "DailyShopItem \"" + entry.Key + "\"";
    if (entry.Key.empty()) {
        Debugger::LogWarning("DailyShopItem: a daily row without a Key cannot keep its claim; it is hidden");
        GetGameObject().SetActive(false);
        return false;
    }
    std::shared_ptr<Consumer> consumer;
    if (entry.Consumer) {
        try {
            consumer = Consumer::JsonFamily().Read(entry.Consumer->value);
        } catch (const std::exception& error) {
            Debugger::LogWarning(owner + ": the price cannot be read (" + error.what() + ")");
        }
    }
    _rewards = store_rewards::Read(entry.Rewards, owner);
    // An absent price and one that failed to parse both leave consumer null, so they end here
    // alike.
    if (!consumer || _rewards.empty()) {
        Debugger::LogWarning(owner + " has no readable price or reward; the row is hidden");
        GetGameObject().SetActive(false);
        return false;
    }
    consumer->Reason = entry.Reason;
    if (button) {
        button->Initialize(consumer);
        // A zero token means not subscribed yet. Without this check a second Initialize would add
        // another handler, and one press would grant twice.
        if (!_executedToken)
            _executedToken = button->Executed.Subscribe(
                [this](ConsumerButton&, bool executed) { OnExecuted(executed); }, *this);
    }
    if (parent) {
        framework::TransformExtension::Clear(*parent);
        // Only the first reward gets a view, though Grant gives the whole list.
        store_rewards::MakeStoreView(_rewards.front(), &parent->GetGameObject());
    }
    UpdateButton();
    return true;
}

// Unreadable text is treated as no claim, so a damaged value leaves the row claimable instead of
// locking it.
std::optional<engine::DateTime> DailyShopItem::LastClaim() const {
    const engine::DeviceKeys keys = DeviceStore::Keys();
    if (!keys.HasKey(StoreKey())) return std::nullopt;
    const std::string text = keys.GetString(StoreKey());
    try {
        return framework::DateTimeParser::From(text);
    } catch (const std::exception&) {
        Debugger::LogWarning("DailyShopItem: the claim time under \"" + StoreKey() + "\" (\"" + text +
                             "\") does not read; the row counts as never claimed");
        return std::nullopt;
    }
}

void DailyShopItem::UpdateButton() {
    if (!button) return;
    const std::optional<engine::DateTime> last = LastClaim();
    // The comparison is strict: after a claim on Monday at 10:00 the button is still off on
    // Tuesday at exactly 10:00 and turns on just after. A game clock set back before that moment
    // turns it off again.
    button->SetInteractable(!last || last->AddDays(1) < TimerController::Now());
}

void DailyShopItem::OnExecuted(bool executed) {
    // An execution that did not succeed changes nothing, so the button keeps its state.
    if (!executed) return;
    if (Grant()) {
        if (PurchaseCompletedPopup* popup = PopupService::GetPurchasePopup(_lastGrant, Title)) popup->Show(false);
    }
    // Runs after a failed grant as well; no new claim time was saved then, so the row stays
    // available.
    UpdateButton();
}

// Changes two things that must agree, the player record in memory and the device store. The record
// is copied first and put back on any failure, while the store side takes effect only through
// Commit.
bool DailyShopItem::Grant() {
    UserManager* manager = UserManager::Instance();
    if (!manager || !manager->user) {
        Debugger::LogError("DailyShopItem: there is no player record to grant \"" + _data.Key + "\" into");
        return false;
    }
    const User before = *manager->user;
    // Fresh copies: the summary flies these, and the row's own rewards stay as they were read.
    std::vector<std::shared_ptr<Reward>> grant = store_rewards::Copy(_rewards);
    try {
        engine::KeyValueStore::Transaction transaction(*DeviceStore::Shared());
        for (const auto& reward : grant) reward->Execute(true);
        // Written inside the transaction, so the rewards cannot be saved without the claim that
        // blocks a second one.
        DeviceStore::Keys().SetString(StoreKey(), framework::DateTimeParser::To(TimerController::Now()));
        // A refused commit is turned into an exception so that it takes the same rollback path as
        // a reward that throws.
        if (!transaction.Commit()) throw std::runtime_error("the store refused to save the claim");
    } catch (const std::exception& error) {
        *manager->user = before;
        Debugger::LogWarning("DailyShopItem: \"" + _data.Key + "\" was not granted (" + error.what() +
                             "); the row stays claimable");
        return false;
    }
    // Replaced only after the commit, so a failed attempt keeps the previous grant's list.
    _lastGrant = std::move(grant);
    return true;
}

}  // namespace game
