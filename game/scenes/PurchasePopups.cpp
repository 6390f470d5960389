/*
 * Assembles the reward summary from the shared dialog and adapts it: the close control is switched
 * off, the title is widened and given an adapter, and a reward row and a Continue button are
 * added. The popup component goes on last and receives pointers to the parts it works with.
 */
#include "game/scenes/PurchasePopups.h"

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "framework/text/TextMeshProAdapter.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/scenes/DialogParts.h"
#include "game/ui/UIButton.h"

namespace game {

using namespace dialog;

PurchaseCompletedPopup* BuildPurchaseCompletedPopup(engine::GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 900;
    Dialog dialog = MakeDialog(parent, "PurchaseCompletedPopup", height, 1, "Purchase Completed", "");
    // MakeDialog brings a close control along, so it is switched off here to leave Continue as the
    // button shown.
    dialog.close->GetGameObject().SetActive(false);

    // The lookup is not checked for null, so the dialog's title object must keep the name "Title".
    engine::GameObject* title = dialog.panel->Find("Title");
    // No close control: the title may take the whole width.
    title->Transform().SetSizeDelta({PanelWidth - 80, 120});
    auto* titleLabel = title->GetComponent<engine::ui::Text>();
    titleLabel->SetStyle(engine::ui::FontStyle::Bold);
    titleLabel->SetRichTextEnabled(false);
    titleLabel->SetText("Purchase Completed");
    auto* titleText = title->AddComponent<framework::TextMeshProAdapter>();
    titleText->SetTarget(titleLabel);

    engine::GameObject* rows = Child("Rewards", dialog.panel, {PanelWidth - 80, 360}, {0, 30});
    auto* layout = rows->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    layout->SetSpacing(36);
    // The row only centres and spaces the reward views, which keep the sizes of their own
    // templates.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);

    UIButton* continueButton = Button(dialog.panel, "Continue", "Continue", MainButtonColor, MainLabelColor,
                                      {520, ButtonHeight}, {0, ButtonRow(height, 0)});

    auto* popup = dialog.object->AddComponent<PurchaseCompletedPopup>();
    popup->continueButton = continueButton;
    popup->rewardsParent = &rows->Transform();
    popup->titleText = titleText;
    popup->hideOnContinue = true;
    return popup;
}

}  // namespace game
