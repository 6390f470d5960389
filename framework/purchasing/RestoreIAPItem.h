#pragma once

#include "framework/purchasing/IAPRestoreItem.h"

namespace framework {

// A restore item that asks the current service to restore.
class RestoreIAPItem : public IAPRestoreItem {
public:
    void Execute();
};

}  // namespace framework
