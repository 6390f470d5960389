#pragma once

namespace engine {
class GameObject;
}

namespace game {

class BoosterButton;
class TutorialManager;
class UIButton;

// What the tutorial stages point at.
struct TutorialTargets {
    UIButton* submit = nullptr;
    UIButton* coin = nullptr;
    BoosterButton* hint = nullptr;
    BoosterButton* connect = nullptr;
    BoosterButton* pass = nullptr;
};

// The tutorial under parent: the dim background with the finger, then the stages in order
// (walkthrough, drop, store, Hint, Link, Skip), each with its message and "Got It" button and what
// it points at. The scene sets the manager's level controller once that exists.
TutorialManager* BuildTutorial(engine::GameObject* parent, const TutorialTargets& targets);

}  // namespace game
