#pragma once

#include "game/ui/UIButton.h"

namespace game {

// A month gift's button; its place in the page's list is its gift index.
class DailyGift : public UIButton {};

}  // namespace game
