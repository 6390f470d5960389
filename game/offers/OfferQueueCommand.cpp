/*
 * Runs one offer as a queue step driven by the popup's events. OnBegin subscribes to show, close
 * and hide first and only then asks the manager to show the offer, so no event of that show is
 * missed. The completed show activates the step, the close button marks it, and the completed hide
 * ends it, at once or after the delay. A buy tap takes the other way out: the hooks go and the
 * step is cancelled.
 */
#include "game/offers/OfferQueueCommand.h"

#include <string>

#include "engine/tasks/Forget.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Wait.h"
#include "framework/core/Debugger.h"
#include "game/offers/OfferManager.h"
#include "game/offers/OfferPopup.h"

namespace game {
namespace {

// Holds the step weakly, so the wait does not keep it alive, and asks after the wait whether it is
// still active, since it may have ended meanwhile.
engine::Task<> EndAfter(std::weak_ptr<QueueCommand> weak, double seconds) {
    co_await engine::Delay(seconds);
    if (auto command = weak.lock(); command && command->IsActive()) command->End();
}

}  // namespace

OfferQueueCommand::OfferQueueCommand(OfferManager& manager, std::shared_ptr<BaseOfferData> record, double delay,
                                     int layer)
    : QueueCommand(layer), _offerManager(&manager), _offerData(std::move(record)), _delay(delay) {}

void OfferQueueCommand::OnBegin() {
    OfferManager* manager = _offerManager.Get();
    OfferPopup* popup = manager ? manager->Popup() : nullptr;
    if (!popup) {
        framework::Debugger::Log("OfferQueueCommand: no offer popup in this scene; the step ends");
        End();
        return;
    }
    _popup = popup;
    // The handlers capture a weak pointer, as the popup can outlive the step; each locks it and
    // does nothing once the step is gone.
    const std::weak_ptr<QueueCommand> weak = weak_from_this();
    const auto self = [weak] { return std::static_pointer_cast<OfferQueueCommand>(weak.lock()); };
    _showStarted = popup->ShowStarted().Subscribe([self](IPopup& shown) {
        auto command = self();
        if (!command) return;
        BaseOfferPopupItem* item = static_cast<OfferPopup&>(shown).PopupItem();
        // One purchase hook per step: UnhookPurchase leaves the token set, so a later show of the
        // popup does not hook the content again.
        if (!item || command->_purchase) return;
        command->_item = item;
        command->_purchase = item->PurchaseButtonClick.Subscribe([self](BaseOfferPopupItem&) {
            auto tapped = self();
            if (!tapped) return;
            tapped->UnhookPurchase();
            tapped->RemoveHooks();
            tapped->Cancel();
        });
    });
    _showCompleted = popup->ShowCompleted().Subscribe([self](IPopup&) {
        if (auto command = self(); command && command->IsActive()) command->Activate();
    });
    _close = popup->CloseButtonClick().Subscribe([self](IPopup&) {
        auto command = self();
        if (!command) return;
        command->UnhookPurchase();
        command->_isCloseButtonClicked = true;
    });
    _hideCompleted = popup->HideCompleted().Subscribe([self, weak](IPopup&) {
        auto command = self();
        // A hide without a close tap does not end the step. After a close tap, a delay of 2 ends
        // it two seconds after the hide, and 0 or less ends it at once.
        if (!command || !command->_isCloseButtonClicked || !command->IsActive()) return;
        if (command->_delay > 0) engine::Forget(EndAfter(weak, command->_delay), "offer queue delay");
        else command->End();
    });
    if (!_offerData) {
        // Nothing to show: the step only refreshes the offers.
        manager->CreateOffers();
        RemoveHooks();
        End();
        return;
    }
    if (!manager->ShowOffer(_offerData)) {
        framework::Debugger::Log("OfferQueueCommand: the offer \"" + (_offerData ? _offerData->ID : std::string()) +
                                 "\" cannot be shown now; the step ends");
        RemoveHooks();
        End();
    }
}

void OfferQueueCommand::UnhookPurchase() {
    if (BaseOfferPopupItem* item = _item.Get()) item->PurchaseButtonClick.Unsubscribe(_purchase);
    _item.Reset();
}

void OfferQueueCommand::RemoveHooks() {
    if (OfferPopup* popup = _popup.Get()) {
        popup->ShowStarted().Unsubscribe(_showStarted);
        popup->ShowCompleted().Unsubscribe(_showCompleted);
        popup->HideCompleted().Unsubscribe(_hideCompleted);
        popup->CloseButtonClick().Unsubscribe(_close);
    }
    _showStarted = _showCompleted = _hideCompleted = _close = 0;
}

}  // namespace game
