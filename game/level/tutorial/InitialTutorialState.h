#pragma once

#include <deque>

#include "engine/core/Ref.h"
#include "game/level/tutorial/TutorialStage.h"

namespace game {

class UIButton;
class Word;

// Level 1's walkthrough: a message, then the finger on each tile of the level's first group in
// tile-list order, then on submit. Only the pointed-at item takes taps.
class InitialTutorialState : public TutorialStage {
public:
    // Set by the scene.
    engine::Ref<framework::zui::UIElement> message;
    engine::Ref<UIButton> _tutorialButton;
    engine::Ref<UIButton> _submitButton;

    const char* LockKey() const override { return "InitialTutorialState"; }
    bool OnBegin() override;
    void End() override;

    // The item pointed at now: a tile or the submit button; none before "Got It".
    framework::BaseUIComponent* Item() const { return _item.Get(); }

protected:
    void OnDestroy() override;

private:
    void TutorialButton_Click();
    void WordSelectChanged(Word& tile);
    void SubmitButton_Click();
    void Highlight(framework::BaseUIComponent* item);
    void Unsubscribe();

    std::deque<engine::Ref<Word>> _words;
    engine::Ref<framework::BaseUIComponent> _item;
    engine::EventToken _tutorialToken = 0;
    engine::EventToken _submitToken = 0;
    engine::EventToken _selectToken = 0;
};

}  // namespace game
