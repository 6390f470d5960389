#pragma once

#include "framework/purchasing/IIAPItem.h"

namespace framework {

// Whatever asks the store to restore earlier purchases.
class IIAPRestoreItem : public IIAPItem {
public:
    virtual void OnRestoreCompleted(bool success) = 0;
};

}  // namespace framework
