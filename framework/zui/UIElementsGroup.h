#pragma once

#include "framework/zui/ElementHolder.h"

namespace framework::zui {

// Elements shown and hidden together. Unless a call came first, it applies its own starting
// state when it starts: at once with prewarm, animated otherwise.
class UIElementsGroup : public ElementHolder {
public:
    bool prewarm = true;

protected:
    void Start() override;
    bool ActivatesToInitialize() const override { return false; }
};

}  // namespace framework::zui
