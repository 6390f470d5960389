#pragma once

#include "game/level/tutorial/ConnectionButtonTutorialStage.h"

namespace game {

// Hint's guided use: select the pointed-at tile, then tap Hint to see its group's topic.
class HintButtonTutorialStage : public ConnectionButtonTutorialStage {
public:
    const char* LockKey() const override { return "HintButtonTutorialStage"; }

protected:
    // A hint names the tile's own group: no group-mate is needed.
    bool NeedsGroupMate() const override { return false; }
};

}  // namespace game
