#pragma once

#include "engine/core/Ref.h"
#include "game/level/tutorial/TutorialStage.h"

namespace game {

class UIButton;

// Points at the coin button, without a message, at "store_tutorial_level"; its tap ends the stage
// and opens the store as usual.
class StoreTutorialStage : public TutorialStage {
public:
    static constexpr const char* LevelKey = "store_tutorial_level";
    static constexpr int DefaultLevel = 14;

    // Set by the scene.
    engine::Ref<UIButton> _coinButton;

    const char* LockKey() const override { return "StoreTutorialStage"; }
    bool OnBegin() override;
    void End() override;
    // The configured level, or the default with a log line when the configuration has none.
    int StoreLevel() const;

private:
    engine::EventToken _coinToken = 0;
};

}  // namespace game
