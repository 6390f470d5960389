#pragma once

#include "game/level/tutorial/BoosterButtonTutorialStage.h"

namespace game {

// Skip's guided use: the finger goes straight to the Skip button.
class PassBoosterButtonTutorialStage : public BoosterButtonTutorialStage {
public:
    const char* LockKey() const override { return "PassBoosterButtonTutorialStage"; }

protected:
    // A free Skip reports a use whatever it did, so it begins only while a whole group is on the
    // board for it to clear.
    bool CanBegin() override;
    void _Begin() override { HighlightBooster(); }
};

}  // namespace game
