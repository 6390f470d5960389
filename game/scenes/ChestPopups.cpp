#include "game/scenes/ChestPopups.h"

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAnchor.h"
#include "framework/zui/UIElement.h"
#include "framework/zui/UIElementsGroup.h"
#include "game/chests/ChestOpenPopup.h"
#include "game/rewards/RewardsContainer.h"
#include "game/scenes/DialogParts.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using namespace dialog;

constexpr Pair ShineColor{engine::Color::FromBytes(255, 214, 102, 150), engine::Color::FromBytes(255, 200, 80, 110)};

// Fades in, growing from 60 %, in `seconds`.
framework::zui::UIElement* Grow(engine::GameObject& object, float seconds) {
    auto* fader = object.AddComponent<engine::ui::CanvasGroup>();
    fader->SetBlocksRaycasts(false);
    auto* element = object.AddComponent<framework::zui::UIElement>();
    element->targetFader = fader;
    element->menuDependent = false;
    element->visible = false;
    element->movementSection.useSection = false;
    element->opacitySection.useSection = true;
    element->scaleSection.useSection = true;
    element->scaleSection.wantedVectorValue = {0.6f, 0.6f, 1};
    element->showingDuration = seconds;
    element->hidingDuration = seconds;
    return element;
}

}  // namespace

ChestOpenPopup* BuildChestOpenPopup(engine::GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 1300;
    Dialog dialog = MakeDialog(parent, "ChestOpenPopup", height, 1, "You got a chest!", "");
    dialog.close->GetGameObject().SetActive(false);

    engine::GameObject* holder = Child("Chest", dialog.panel, {460, 460}, {0, 260});
    engine::GameObject* shine = Child("Shine", holder, {460, 460}, {0, 0});
    auto* shineImage = Themed(*shine, ShineColor, 230);
    shineImage->SetRaycastTarget(false);
    engine::GameObject* picture = Child("Picture", holder, {340, 340}, {0, 0});
    auto* image = picture->AddComponent<engine::ui::Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);

    // The opening: a flash over the chest, a group so its end is one event.
    engine::GameObject* opening = Child("Opening", holder, {460, 460}, {0, 0});
    auto* group = opening->AddComponent<framework::zui::UIElementsGroup>();
    group->visible = false;
    group->deactivateWhileInvisible = false;
    engine::GameObject* flash = Child("Flash", opening, {520, 520}, {0, 0});
    Themed(*flash, ShineColor, 260)->SetRaycastTarget(false);
    group->animatedElements.emplace_back(Grow(*flash, 0.4f));

    engine::GameObject* rows = Child("Rewards", dialog.panel, {PanelWidth - 80, 300}, {0, -150});
    auto* layout = rows->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    layout->SetSpacing(36);
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    auto* container = rows->AddComponent<RewardsContainer>();
    framework::zui::UIElement* rowsElement = Grow(*rows, 0.3f);

    engine::GameObject* openText =
        Child("OpenHint", dialog.panel, {PanelWidth - 80, 80}, {0, -120});
    Label(*openText, "Tap Open to see what is inside", 42, MutedColor);
    UIButton* openButton = Button(dialog.panel, "Open", "Open", MainButtonColor, MainLabelColor,
                                  {520, ButtonHeight}, {0, ButtonRow(height, 0)});
    engine::GameObject* continueText =
        Child("ContinueHint", dialog.panel, {PanelWidth - 80, 80}, {0, ButtonRow(height, 0) + 120});
    Label(*continueText, "Your rewards are ready", 42, MutedColor);
    UIButton* continueButton = Button(dialog.panel, "Continue", "Continue", MainButtonColor, MainLabelColor,
                                      {520, ButtonHeight}, {0, ButtonRow(height, 0)});

    auto* popup = dialog.object->AddComponent<ChestOpenPopup>();
    popup->continueButton = continueButton;
    popup->continueText = continueText;
    popup->openButton = openButton;
    popup->openText = openText;
    popup->rewardsContainer = container;
    popup->rewardsElement = rowsElement;
    popup->container = &holder->Transform();
    popup->image = image;
    popup->chestAnimation = group;
    popup->shine = shine;
    return popup;
}

}  // namespace game
