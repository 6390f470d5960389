/*
 * Assembles the tutorial's object tree and wires each stage to its key, its message panel and the
 * button it points at. BuildTutorial makes the dim background with the finger first, then the
 * stages through MakeStage or MakeMessageStage, and last the manager on their common root.
 * Creation order is also drawing order, so the messages lie over the dim and the finger. Dim,
 * finger and panels start inactive, so nothing shows until a stage runs.
 */
#include "game/scenes/TableIcon.h"
#include "game/scenes/TutorialScreen.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/i18n/Localization.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/zui/UIElement.h"
#include "game/boosters/BoosterButton.h"
#include "game/level/tutorial/DropTutorialStage.h"
#include "game/level/tutorial/HintButtonTutorialStage.h"
#include "game/level/tutorial/InitialTutorialState.h"
#include "game/level/tutorial/PassBoosterButtonTutorialStage.h"
#include "game/level/tutorial/StoreTutorialStage.h"
#include "game/level/tutorial/TutorialKeys.h"
#include "game/level/tutorial/TutorialManager.h"
#include "game/scenes/DialogParts.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using dialog::Child;
using engine::GameObject;

constexpr engine::Vector2 MessageSize{880, 440};
constexpr engine::Vector2 MessageAt{0, 160};
constexpr float MessageEdge = 6;
constexpr engine::Vector2 FingerSize{120, 120};

// The term is looked up while the tutorial is being built, so the labels hold finished text in the
// language current at that moment.
std::string Translate(const char* term) {
    return engine::Engine::Current().GetSystem<engine::i18n::Localization>().Translate(term);
}

// A panel with the stage's text and its "Got It" button; hidden and off until the stage shows it.
struct Message {
    framework::zui::UIElement* element = nullptr;
    UIButton* button = nullptr;
};

Message MakeMessage(GameObject* stage, const char* term) {
    GameObject* panel = Child("Message", stage, MessageSize, MessageAt);
    // An edge round the face: the drop note stands on the undimmed board and must not read as
    // part of it.
    dialog::Themed(*panel, dialog::MainButtonColor, 40);
    // The face is stretched over the panel and pulled in by 6 on each side, so 880 x 440 becomes
    // 868 x 428 and the panel's own colour shows as the edge.
    GameObject* face = GameObject::Create("Face", panel);
    face->Transform().Stretch();
    face->Transform().SetOffsetMin({MessageEdge, MessageEdge});
    face->Transform().SetOffsetMax({-MessageEdge, -MessageEdge});
    // The radius is the panel's 40 less the edge of 6, which keeps the edge equally wide round the
    // corners.
    dialog::Themed(*face, dialog::PanelColor, 34);
    dialog::Label(*Child("Text", panel, {MessageSize.x - 80, 240}, {0, 70}), Translate(term), 46,
                  dialog::InkColor);
    Message message;
    message.button = dialog::Button(panel, "GotIt", Translate("TutorialGotIt"), dialog::MainButtonColor,
                                    dialog::MainLabelColor, {400, dialog::ButtonHeight}, {0, -130});
    // The opacity section fades the panel through this group, so it has to exist before the
    // element is pointed at it.
    auto* fader = panel->AddComponent<engine::ui::CanvasGroup>();
    message.element = panel->AddComponent<framework::zui::UIElement>();
    message.element->targetFader = fader;
    // The stage drives this element on its own, outside any menu group.
    message.element->menuDependent = false;
    message.element->visible = false;
    message.element->deactivateWhileInvisible = true;
    message.element->movementSection.useSection = false;
    message.element->opacitySection.useSection = true;
    message.element->scaleSection.useSection = true;
    // Hidden means scaled to 0.8 as well as transparent, so the panel grows slightly while it
    // fades in.
    message.element->scaleSection.wantedVectorValue = {0.8f, 0.8f, 1};
    message.element->showingDuration = 0.3f;
    message.element->hidingDuration = 0.2f;
    // Matches visible = false and deactivateWhileInvisible above: the element's state and the
    // object's agree from the start.
    panel->SetActive(false);
    return message;
}

// Makes a stage object that fills the parent. T has to be a component with a _key member; the
// typed pointer comes back so the caller can set the target that only this kind of stage has.
template <typename T>
T* MakeStage(GameObject* parent, const std::string& name, const char* key) {
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().Stretch();
    auto* stage = object->AddComponent<T>();
    stage->_key = key;
    return stage;
}

// Adds the panel as a child of the stage's object. T also needs message and _tutorialButton, so a
// stage without a panel goes through MakeStage instead.
template <typename T>
T* MakeMessageStage(GameObject* parent, const std::string& name, const char* key, const char* term) {
    T* stage = MakeStage<T>(parent, name, key);
    const Message message = MakeMessage(&stage->GetGameObject(), term);
    stage->message = message.element;
    stage->_tutorialButton = message.button;
    return stage;
}

}  // namespace

TutorialManager* BuildTutorial(GameObject* parent, const TutorialTargets& targets) {
    GameObject* root = GameObject::Create("Tutorial", parent);
    root->Transform().Stretch();

    GameObject* background = GameObject::Create("Background", root);
    background->Transform().Stretch();
    auto* dim = background->AddComponent<engine::ui::Image>();
    // Clear until a stage tints it; clear or not, it takes every tap meant for the level.
    dim->SetColor(engine::Color::Clear());
    // The finger is a child of the background, so this one switch hides both.
    background->SetActive(false);

    GameObject* finger = Child("Finger", background, FingerSize, {0, 0});
    // The finger points at what the player taps and takes no tap itself. Without its icon it stays
    // clear and the stages run as they would with it.
    TableIcon(*finger, "finger", engine::Color::Clear());

    MakeMessageStage<InitialTutorialState>(root, "Walkthrough", tutorial_keys::Initial, "TutorialWalkthrough")
        ->_submitButton = targets.submit;
    MakeMessageStage<DropTutorialStage>(root, "Drop", tutorial_keys::Drop, "TutorialDrop");
    // The one stage made without a message panel; it gets only its key and the coin button.
    MakeStage<StoreTutorialStage>(root, "Store", tutorial_keys::Store)->_coinButton = targets.coin;
    MakeMessageStage<HintButtonTutorialStage>(root, "HintStage", tutorial_keys::Hint, "TutorialHint")
        ->_boosterButton = targets.hint;
    MakeMessageStage<ConnectionButtonTutorialStage>(root, "LinkStage", tutorial_keys::Link, "TutorialLink")
        ->_boosterButton = targets.connect;
    MakeMessageStage<PassBoosterButtonTutorialStage>(root, "SkipStage", tutorial_keys::Pass, "TutorialSkip")
        ->_boosterButton = targets.pass;

    // Added once the stages stand under the same root. It is handed the dim and the finger but no
    // list of stages. A target left null in targets has been passed on to its stage as null.
    auto* manager = root->AddComponent<TutorialManager>();
    manager->tutorialBackground = dim;
    manager->fingerImage = &finger->Transform();
    return manager;
}

}  // namespace game
