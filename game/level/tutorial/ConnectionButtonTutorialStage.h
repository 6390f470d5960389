#pragma once

#include "engine/core/Ref.h"
#include "game/level/tutorial/BoosterButtonTutorialStage.h"

namespace game {

class Word;

// Link's guided use: the finger points at the first word of the level's first group, then, once
// a tile is selected, at the Link button.
class ConnectionButtonTutorialStage : public BoosterButtonTutorialStage {
public:
    const char* LockKey() const override { return "ConnectionButtonTutorialStage"; }
    // The tile to select; none until the stage begins.
    Word* TargetWord() const { return _word.Get(); }

protected:
    bool CanBegin() override;
    void _Begin() override;
    void Unsubscribe() override;
    // Link needs a group-mate of the tile on the board to light up.
    virtual bool NeedsGroupMate() const { return true; }

private:
    void WordSelectChanged();

    engine::Ref<Word> _word;
    engine::EventToken _selectToken = 0;
};

}  // namespace game
