#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/level/GroupPanel.h"

namespace game {

class Word;

// A found group: its title over its words. Shown above the board when found, and kept hidden in
// the found-groups popup until then.
class WinPanel : public GroupPanel {
public:
    static constexpr double FadeSeconds = 0.3;
    static constexpr double GrowSeconds = 0.5;
    static constexpr float GrowScale = 1.2f;

    // Set by the template.
    engine::Ref<engine::ui::Text> _wordsText;

    void Initialize(std::shared_ptr<LevelData> group, bool canBeHid);
    // The title and the words joined with ", ", upper-cased.
    void SetWords(const LevelData& group) override;
    // Fades to the group's colour and pulses; then hides the locked tiles and runs completed.
    // At once it shows the first popup panel with this group's title.
    void InitialAnimation(const std::vector<Word*>& lockedTiles, const std::vector<WinPanel*>& panels,
                          std::function<void()> completed);
};

}  // namespace game
