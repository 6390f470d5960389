/*
 * Counts nothing and offers no popup, since a free price cannot fail.
 */
#include "game/consumers/FreeConsumer.h"

namespace game {

int FreeConsumer::Value() const {
    return 0;
}

BasePopup* FreeConsumer::GetPopup() {
    return nullptr;
}

}  // namespace game
