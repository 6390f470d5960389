#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/level/LevelData.h"
#include "game/level/WinPanel.h"
#include "game/popups/BasePopup.h"

namespace game {

// One numbered slot per group of the level, each holding that group's bar, hidden until the
// group is found.
class FoundGroupsPopup : public BasePopup {
public:
    // Set by the scene.
    engine::Ref<engine::GameObject> _content;
    engine::Prefab _placeHolder;
    engine::Prefab _resultPanel;

    // Builds the slots and the hidden bars, in the groups' order.
    void Initialize(const std::vector<std::shared_ptr<LevelData>>& groups);
    std::vector<WinPanel*> Panels() const;

private:
    std::vector<engine::Ref<WinPanel>> _panels;
};

}  // namespace game
