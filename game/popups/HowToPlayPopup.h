#pragma once

#include "game/popups/BasePopup.h"

namespace game {

// The rules, page by page as the scene lays them out; its close control hides it.
class HowToPlayPopup : public BasePopup {
public:
    void OnCloseButtonClick() override;
};

}  // namespace game
