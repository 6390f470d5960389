#pragma once

#include "game/theme/ThemedBaseTextColor.h"

namespace game {

// The text colour of the text on the same object.
class ThemedTextColor : public ThemedBaseTextColor {
protected:
    void Awake() override;
};

}  // namespace game
