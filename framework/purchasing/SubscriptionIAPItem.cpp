/*
 * Buys through the service current at the call, passing itself as the item.
 */
#include "framework/purchasing/SubscriptionIAPItem.h"

#include "framework/purchasing/IAPStoreService.h"

namespace framework {

void SubscriptionIAPItem::Execute() {
    IAPStoreService::Current().InitiatePurchase(*this);
}

}  // namespace framework
