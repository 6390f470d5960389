/*
 * Looks the service up on each call and passes itself as the restore item.
 */
#include "framework/purchasing/RestoreIAPItem.h"

#include "framework/purchasing/IAPStoreService.h"

namespace framework {

void RestoreIAPItem::Execute() {
    IAPStoreService::Current().Restore(*this);
}

}  // namespace framework
