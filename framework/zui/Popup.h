#pragma once

#include "framework/zui/ElementHolder.h"

namespace framework::zui {

// The transition holder of a dialog. Every popup begins hidden: unless a call came first, it
// hides itself at once when it starts (deactivated, with deactivateWhileInvisible).
class Popup : public ElementHolder {
protected:
    void Start() override;
    bool ActivatesToInitialize() const override { return true; }
};

}  // namespace framework::zui
