/*
 * Builds four dialogs by one recipe: MakeDialog makes the frame with its title and message, the
 * buttons go on its panel, and the popup component is added last to the dialog object and given
 * the buttons it reacts to. Two dialogs keep the close control as a way out; the other two switch
 * it off and offer a choice of two buttons instead. The builders do not show anything themselves:
 * the caller gets the popup component back.
 */
#include "game/scenes/GeneralPopups.h"

#include <string>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/popups/ConnectionLostPopup.h"
#include "game/popups/DarkModePopup.h"
#include "game/popups/HowToPlayPopup.h"
#include "game/popups/UpdatePopup.h"
#include "game/scenes/DialogParts.h"
#include "game/ui/UIButton.h"

namespace game {

using engine::GameObject;
using namespace dialog;

ConnectionLostPopup* BuildConnectionLostPopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 720;
    // The number after the height is the count of button rows and has to match the rows placed
    // below. ButtonRow counts them from 0, so this dialog uses row 0, one with 2 uses rows 1 and
    // 0, and one without buttons passes 0.
    Dialog dialog = MakeDialog(parent, "ConnectionLostPopup", height, 1, "No connection",
                               "Quadrelle needs the internet to start. Check your connection and try again.");
    UIButton* ok = Button(dialog.panel, "OK", "OK", MainButtonColor, MainLabelColor, {520, ButtonHeight},
                          {0, ButtonRow(height, 0)});
    auto* popup = dialog.object->AddComponent<ConnectionLostPopup>();
    popup->closeButton = dialog.close;
    popup->okButton = ok;
    return popup;
}

UpdatePopup* BuildUpdatePopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 860;
    Dialog dialog = MakeDialog(parent, "UpdatePopup", height, 2, "Update available",
                               "A new version of Quadrelle is ready, with new puzzles and fixes.");
    // Only a skip can close it: a mandatory update may not be passed.
    dialog.close->GetGameObject().SetActive(false);
    UIButton* ok = Button(dialog.panel, "Update", "Update", MainButtonColor, MainLabelColor,
                          {520, ButtonHeight}, {0, ButtonRow(height, 1)});
    // Row 0 holds the quiet choice here and in the dark mode dialog, row 1 the main one.
    UIButton* skip = Button(dialog.panel, "Skip", "Not now", QuietButtonColor, InkColor, {520, ButtonHeight},
                            {0, ButtonRow(height, 0)});
    auto* popup = dialog.object->AddComponent<UpdatePopup>();
    popup->okButton = ok;
    popup->skipButton = skip;
    return popup;
}

HowToPlayPopup* BuildHowToPlayPopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 1200;
    Dialog dialog = MakeDialog(parent, "HowToPlayPopup", height, 0, "How to play",
                               "Sixteen words hide four groups of four.\n\n"
                               "Tap four words that share something, then Submit.\n\n"
                               "A wrong guess costs a mistake; find all four groups to win.");
    // There are no buttons to wire: the close control is the only one this dialog hands to its
    // popup.
    auto* popup = dialog.object->AddComponent<HowToPlayPopup>();
    popup->closeButton = dialog.close;
    return popup;
}

DarkModePopup* BuildDarkModePopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 860;
    Dialog dialog = MakeDialog(parent, "DarkModePopup", height, 2, "Try dark mode?",
                               "Easier on the eyes at night. You can change it any time in the settings.");
    // With close inactive the dialog has to be answered by Switch or Keep, and the popup is given
    // just those two.
    dialog.close->GetGameObject().SetActive(false);
    UIButton* switchButton = Button(dialog.panel, "Switch", "Switch", MainButtonColor, MainLabelColor,
                                    {520, ButtonHeight}, {0, ButtonRow(height, 1)});
    UIButton* keep = Button(dialog.panel, "Keep", "Keep light", QuietButtonColor, InkColor,
                            {520, ButtonHeight}, {0, ButtonRow(height, 0)});
    auto* popup = dialog.object->AddComponent<DarkModePopup>();
    popup->switchButton = switchButton;
    popup->keepButton = keep;
    return popup;
}

}  // namespace game
