#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A reward slot of a mission row: the slot, shown only when its reward is there, and the place
// its view goes.
struct RewardIconTextPair {
    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::RectTransform> Icon;
};

}  // namespace game
