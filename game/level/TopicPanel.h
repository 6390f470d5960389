#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/level/GroupPanel.h"

namespace game {

// The topic bar above the board; it pops in.
class TopicPanel : public GroupPanel {
public:
    static constexpr double ShowSeconds = 0.3;

    // Set by the template: the rectangle that scales in.
    engine::Ref<engine::RectTransform> _rect;

    void Initialize(std::shared_ptr<LevelData> group, bool canBeHid);
};

}  // namespace game
