/*
 * Fills the inherited text from its own object during Awake.
 */
#include "game/theme/ThemedTextColor.h"

namespace game {

void ThemedTextColor::Awake() {
    ThemedBaseTextColor::Awake();
    text = GetComponent<engine::ui::Text>();
}

}  // namespace game
