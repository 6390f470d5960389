#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/offers/BaseOfferData.h"
#include "game/queue/QueueCommand.h"

namespace game {

class OfferManager;
class OfferPopup;
class BaseOfferPopupItem;

// Shows one offer as a step of the popup queue. Active from the popup's completed show until
// its close (plus the delay); a buy tap cancels the queue behind it. An offer that cannot be
// shown when the step begins ends the step at once, so input comes back.
class OfferQueueCommand : public QueueCommand {
public:
    OfferQueueCommand(OfferManager& manager, std::shared_ptr<BaseOfferData> record, double delay, int layer);
    const std::shared_ptr<BaseOfferData>& Record() const { return _offerData; }

protected:
    void OnBegin() override;
    void OnEnd() override {}
    void OnDestructed() override { RemoveHooks(); }

private:
    void RemoveHooks();
    void UnhookPurchase();

    engine::Ref<OfferManager> _offerManager;
    std::shared_ptr<BaseOfferData> _offerData;
    double _delay;
    bool _isCloseButtonClicked = false;
    engine::Ref<OfferPopup> _popup;
    engine::Ref<BaseOfferPopupItem> _item;
    engine::EventToken _showStarted = 0, _showCompleted = 0, _hideCompleted = 0, _close = 0, _purchase = 0;
};

}  // namespace game
