/*
 * Builds two chest dialogs: one that opens a chest and shows its rewards, and one where the player
 * picks one of three slots. Each builder makes the frame, hides its close control, lays out the
 * parts and finally adds the popup component and hands it the references. Pictures and amounts are
 * left empty for the popup to fill. The parts that animate in begin invisible through Grow, and
 * the pick dialog's per-slot parts are kept in parallel lists, so a slot's index is the link
 * between its list item, picture, amount and loading dots.
 */
#include "game/scenes/ChestPopups.h"

#include "engine/loop/Engine.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAnchor.h"
#include "framework/zui/UIElement.h"
#include "framework/ui/ActiveChangeListViewItemActivator.h"
#include "framework/ui/ListView.h"
#include "framework/ui/ThreeDotLoading.h"
#include "framework/zui/UIElementsGroup.h"
#include "game/chests/ChestOpenPopup.h"
#include "game/chests/PickBoxPopup.h"
#include "game/rewards/RewardsContainer.h"
#include "game/scenes/DialogParts.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using namespace dialog;

constexpr Pair SlotColor{engine::Color::FromBytes(236, 228, 214), engine::Color::FromBytes(52, 56, 74)};
constexpr Pair SelectedColor{engine::Color::FromBytes(78, 146, 226), engine::Color::FromBytes(58, 104, 178)};
// The slot positions below are centred for exactly three, so changing this count also means
// changing that formula.
constexpr int PickSlots = 3;
constexpr Pair ShineColor{engine::Color::FromBytes(255, 214, 102, 150), engine::Color::FromBytes(255, 200, 80, 110)};

// Fades in, growing from 60 %, in `seconds`.
framework::zui::UIElement* Grow(engine::GameObject& object, float seconds) {
    // The element fades through this group, so everything under the object fades as one. The group
    // also lets taps through, even when fully shown.
    auto* fader = object.AddComponent<engine::ui::CanvasGroup>();
    fader->SetBlocksRaycasts(false);
    auto* element = object.AddComponent<framework::zui::UIElement>();
    element->targetFader = fader;
    element->menuDependent = false;
    element->visible = false;
    element->movementSection.useSection = false;
    element->opacitySection.useSection = true;
    element->scaleSection.useSection = true;
    // Scaling starts from this size: the flash of 520, for example, grows from 312.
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
    // The close control is not handed to the popup either, so the player goes on through the
    // dialog's own buttons.
    dialog.close->GetGameObject().SetActive(false);

    // The shine, picture and opening flash share this holder, so moving or scaling it carries them
    // all.
    engine::GameObject* holder = Child("Chest", dialog.panel, {460, 460}, {0, 260});
    engine::GameObject* shine = Child("Shine", holder, {460, 460}, {0, 0});
    // A corner radius of 230 on a square of 460 rounds it into a full circle; the flash does the
    // same with 260 on 520.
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
    // The group's object stays active while it is invisible, so the group itself is never switched
    // off between plays.
    group->deactivateWhileInvisible = false;
    engine::GameObject* flash = Child("Flash", opening, {520, 520}, {0, 0});
    Themed(*flash, ShineColor, 260)->SetRaycastTarget(false);
    group->animatedElements.emplace_back(Grow(*flash, 0.4f));

    engine::GameObject* rows = Child("Rewards", dialog.panel, {PanelWidth - 80, 300}, {0, -150});
    auto* layout = rows->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    layout->SetSpacing(36);
    // Reward views keep their own sizes; the row just centres them and sets them 36 apart.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    // Neither parent nor prefab is set here. Views therefore go directly on this row, and the
    // plain Add would log an error and build nothing; rewards have to come through the Add that
    // takes a view attribute.
    auto* container = rows->AddComponent<RewardsContainer>();
    framework::zui::UIElement* rowsElement = Grow(*rows, 0.3f);

    // This hint, from -160 to -80, lies within the rewards row, which spans -300 to 0. They don't
    // clash while the row is still invisible.
    engine::GameObject* openText =
        Child("OpenHint", dialog.panel, {PanelWidth - 80, 80}, {0, -120});
    Label(*openText, "Tap Open to see what is inside", 42, MutedColor);
    UIButton* openButton = Button(dialog.panel, "Open", "Open", MainButtonColor, MainLabelColor,
                                  {520, ButtonHeight}, {0, ButtonRow(height, 0)});
    engine::GameObject* continueText =
        Child("ContinueHint", dialog.panel, {PanelWidth - 80, 80}, {0, ButtonRow(height, 0) + 120});
    Label(*continueText, "Your rewards are ready", 42, MutedColor);
    // Same place and size as Open, and drawn over it while both are active, so showing one means
    // hiding the other.
    UIButton* continueButton = Button(dialog.panel, "Continue", "Continue", MainButtonColor, MainLabelColor,
                                      {520, ButtonHeight}, {0, ButtonRow(height, 0)});

    auto* popup = dialog.object->AddComponent<ChestOpenPopup>();
    popup->continueButton = continueButton;
    popup->continueText = continueText;
    popup->openButton = openButton;
    popup->openText = openText;
    popup->rewardsContainer = container;
    popup->rewardsElement = rowsElement;
    // Despite the similar names, this is the chest's holder, while rewardsContainer above is the
    // row of rewards.
    popup->container = &holder->Transform();
    popup->image = image;
    popup->chestAnimation = group;
    popup->shine = shine;
    return popup;
}

PickBoxPopup* BuildPickBoxPopup(engine::GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 1200;
    Dialog dialog = MakeDialog(parent, "PickBoxPopup", height, 1, "Pick one!", "");
    dialog.close->GetGameObject().SetActive(false);

    engine::GameObject* boxPicture = Child("Box", dialog.panel, {300, 300}, {0, 300});
    auto* boxImage = boxPicture->AddComponent<engine::ui::Image>();
    boxImage->SetPreserveAspect(true);
    boxImage->SetRaycastTarget(false);
    engine::GameObject* hint = Child("Hint", dialog.panel, {PanelWidth - 80, 80}, {0, 110});
    Label(*hint, "Choose one reward to keep", 42, MutedColor);

    engine::GameObject* row = Child("Slots", dialog.panel, {PanelWidth - 80, 300}, {0, -110});
    // These four lists grow together, once per slot. Entry i in each must belong to slot i, so a
    // slot can't be left out of just one of them.
    std::vector<framework::ListViewItem*> slots;
    std::vector<engine::Ref<engine::ui::Image>> pictures;
    std::vector<engine::Ref<engine::ui::Text>> counts;
    std::vector<engine::Ref<framework::ThreeDotLoading>> loaders;
    const float step = 270;
    for (int i = 0; i < PickSlots; ++i) {
        const std::string name = "Slot" + std::to_string(i);
        // Slots 0, 1 and 2 land at x of -270, 0 and 270. At 240 wide they leave gaps of 30.
        engine::GameObject* slot = Child(name, row, {240, 280}, {step * static_cast<float>(i - 1), 0});
        Themed(*slot, SlotColor, 36);
        slot->AddComponent<engine::ui::Button>();
        // Shown while the slot is selected: it fills the slot, under its picture and amount.
        engine::GameObject* selected = Child("Selected", slot, {240, 280}, {0, 0});
        auto* selectedImage = Themed(*selected, SelectedColor, 36);
        // The highlight covers the whole slot, so it must let taps through to the slot's button.
        selectedImage->SetRaycastTarget(false);
        auto* activator = slot->AddComponent<framework::ActiveChangeListViewItemActivator>();
        activator->SetImage(selectedImage);

        engine::GameObject* picture = Child("Picture", slot, {150, 150}, {0, 30});
        auto* image = picture->AddComponent<engine::ui::Image>();
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        engine::GameObject* count = Child("Amount", slot, {220, 70}, {0, -95});
        engine::ui::Text* countText = Label(*count, "", 46, InkColor);

        // The dots are centred on the same point as the picture, so they appear where it will be.
        engine::GameObject* dots = Child("Loading", slot, {180, 60}, {0, 30});
        std::vector<engine::GameObject*> dotObjects;
        for (int d = 0; d < 3; ++d) {
            // Puts the dots at -55, 0 and 55; being 40 wide, they would stand 15 apart at full
            // size.
            const float x = -55.0f + 55 * static_cast<float>(d);
            engine::GameObject* dot = Child("Dot" + std::to_string(d), dots, {40, 40}, {x, 0});
            // Each dot rests at 0.3 of its size, 12 of 40 units, which leaves the animation room
            // to grow it.
            dot->Transform().SetLocalScale({0.3f, 0.3f, 1});
            auto* dotImage = dot->AddComponent<engine::ui::Image>();
            dotImage->SetSprite(engine::render::Shapes::Circle(40));
            // A plain colour, not a themed pair, so the dots have the light shade in both themes.
            dotImage->SetColor(SelectedColor.light);
            dotImage->SetRaycastTarget(false);
            dotObjects.push_back(dot);
        }
        auto* loading = dots->AddComponent<framework::ThreeDotLoading>();
        loading->SetItems(dotObjects);
        loading->SetTiming(0.1f, 0.5f, engine::tween::Ease::OutQuad);
        // Hidden until something is loading; the popup reaches the dots through its loadings list.
        dots->SetActive(false);

        slots.push_back(slot->AddComponent<framework::ListViewItem>());
        slots.back()->SetActivator(activator);
        pictures.emplace_back(image);
        counts.emplace_back(countText);
        loaders.emplace_back(loading);
    }
    auto* list = row->AddComponent<framework::ListView>();
    // Set after the loop, when all slots exist. The order given here makes a list index match the
    // same index in the popup's pictures, amounts and loaders.
    list->SetItems(slots);

    UIButton* pickButton = Button(dialog.panel, "Pick", "Pick", MainButtonColor, MainLabelColor,
                                  {520, ButtonHeight}, {0, ButtonRow(height, 0)});

    auto* popup = dialog.object->AddComponent<PickBoxPopup>();
    popup->pickButton = pickButton;
    popup->listView = list;
    popup->icon = boxImage;
    // The lists are moved into the popup, so the local ones must not be read after this.
    popup->items = std::move(pictures);
    popup->itemCounts = std::move(counts);
    popup->loadings = std::move(loaders);
    return popup;
}

}  // namespace game
