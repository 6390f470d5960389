#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// A reward slot of a mission row: the place its view goes and the template's label under it.
struct RewardIconTextPair {
    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::RectTransform> Icon;
    engine::Ref<engine::ui::Text> Text;
};

}  // namespace game
