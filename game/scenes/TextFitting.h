#pragma once

#include "engine/ui/Text.h"

namespace game {

// One line that shrinks to its rectangle down to minSize: an amount or an id never breaks onto a
// second line.
inline void FitOnOneLine(engine::ui::Text& text, float minSize) {
    text.SetWrapping(false);
    text.SetAutoSize(true);
    text.SetFontSizeRange(minSize, text.FontSize());
}

}  // namespace game
