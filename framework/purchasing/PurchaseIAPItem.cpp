/*
 * Passes the item itself to whichever service is current when Execute runs.
 */
#include "framework/purchasing/PurchaseIAPItem.h"

#include "framework/purchasing/IAPStoreService.h"

namespace framework {

void PurchaseIAPItem::Execute() {
    IAPStoreService::Current().InitiatePurchase(*this);
}

}  // namespace framework
