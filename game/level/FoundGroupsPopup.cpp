/*
 * Creates a numbered slot for each group with an inactive bar inside it, and keeps references to
 * the bars so that Panels can hand them out.
 */
#include "game/level/FoundGroupsPopup.h"

#include <string>

#include "framework/core/Debugger.h"
#include "game/level/GroupPlaceHolder.h"

namespace game {

void FoundGroupsPopup::Initialize(const std::vector<std::shared_ptr<LevelData>>& groups) {
    if (!_content || !_placeHolder.IsValid() || !_resultPanel.IsValid()) {
        framework::Debugger::LogWarning("FoundGroupsPopup: the scene gave no content or templates");
        return;
    }
    const std::size_t count = groups.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* slot = engine::Instantiate<GroupPlaceHolder>(_placeHolder, _content.Get());
        // Numbers come from i, so a failed copy leaves a gap instead of renumbering. Positions in
        // Panels() then no longer match the group indexes.
        if (!slot) continue;
        slot->SetText(std::to_string(i + 1) + "/" + std::to_string(count));
        auto* panel = engine::Instantiate<WinPanel>(_resultPanel, &slot->GetGameObject());
        if (!panel) continue;
        panel->Initialize(groups[i], true);
        panel->GetGameObject().SetActive(false);
        _panels.emplace_back(panel);
    }
}

std::vector<WinPanel*> FoundGroupsPopup::Panels() const {
    std::vector<WinPanel*> panels;
    for (const auto& panel : _panels) {
        // Leaves out bars whose reference no longer holds an object.
        if (panel) panels.push_back(panel.Get());
    }
    return panels;
}

}  // namespace game
