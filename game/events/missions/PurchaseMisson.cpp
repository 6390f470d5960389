/*
 * Adds one to the mission's progress each time the current store service reports a completed
 * purchase, whatever the product.
 */
#include "game/events/missions/PurchaseMisson.h"

#include <memory>

#include "framework/purchasing/IAPStoreService.h"

namespace game {

void PurchaseMisson::Attach() {
    const std::weak_ptr<BaseMission> weak = weak_from_this();
    _token = framework::IAPStoreService::Current().PurchaseCompleted().Subscribe([weak](engine::sdk::Product&) {
        // Holding only a weak pointer, the handler does nothing once the mission is gone.
        if (auto self = std::static_pointer_cast<PurchaseMisson>(weak.lock())) self->AddProgress(1);
    });
}

void PurchaseMisson::Detach() { framework::IAPStoreService::Current().PurchaseCompleted().Unsubscribe(_token); }

}  // namespace game
