/*
 * Builds and controls the short notice shown before an ad. MakePrefab wraps Build, which assembles
 * a hidden group with a backdrop and a card and stores the group on the AdBreak component. Show
 * and Hide then act on that one group, whose visible flag decides whether there is anything to do.
 */
#include "game/services/ads/AdBreak.h"

#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/zui/UIElement.h"

namespace game {
namespace {

constexpr engine::Color Backdrop{0.06f, 0.07f, 0.10f, 0.86f};
constexpr engine::Color Card{0.98f, 0.97f, 0.95f, 1};
constexpr engine::Color Ink{0.12f, 0.12f, 0.14f, 1};
constexpr engine::Color Muted{0.45f, 0.47f, 0.52f, 1};
constexpr engine::Color Accent{0.25f, 0.55f, 0.38f, 1};

// Labels ignore raycasts, so a tap on the text is not caught by the label itself. The width of 680
// leaves 50 on either side of the 780 wide card.
engine::ui::Text* AddText(engine::GameObject& parent, const std::string& name, const std::string& text,
                          float size, engine::Color color, float y, float height) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->Transform().SetSizeDelta({680, height});
    object->Transform().SetAnchoredPosition({0, y});
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

// An element that only fades, and with `grow` also scales up from 85 %, in a quarter second.
framework::zui::UIElement* Animate(engine::GameObject& object, engine::Component& fader, bool grow) {
    auto* element = object.AddComponent<framework::zui::UIElement>();
    element->showingDuration = 0.25f;
    element->hidingDuration = 0.25f;
    // Unscaled time lets the transition run even while the game's time scale is zero.
    element->useUnscaledTime = true;
    element->movementSection.useSection = false;
    element->opacitySection.useSection = true;
    element->opacitySection.wantedFloatValue = 0;
    // The component whose opacity is driven: the backdrop hands in its own image, the card a
    // CanvasGroup so that its texts and bar fade along with it.
    element->targetFader = &fader;
    if (grow) {
        element->scaleSection.useSection = true;
        element->scaleSection.wantedVectorValue = {0.85f, 0.85f, 1};
    }
    return element;
}

void Build(engine::GameObject& root) {
    root.Transform().Stretch();
    auto* screen = root.AddComponent<AdBreak>();

    engine::GameObject* groupObject = engine::GameObject::Create("Group", &root);
    groupObject->Transform().Stretch();
    auto* group = groupObject->AddComponent<framework::zui::UIElementsGroup>();
    // The flag and the inactive object must agree at the start. Show does nothing when visible is
    // already true, so a group left visible here would never play its entrance.
    group->visible = false;
    groupObject->SetActive(false);
    screen->group = group;

    // The backdrop takes every tap, so nothing under the screen reacts during the break.
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", groupObject);
    backdrop->Transform().Stretch();
    auto* backdropImage = backdrop->AddComponent<engine::ui::Image>();
    backdropImage->SetColor(Backdrop);
    group->animatedElements.emplace_back(Animate(*backdrop, *backdropImage, false));

    engine::GameObject* card = engine::GameObject::Create("Card", groupObject);
    card->Transform().SetSizeDelta({780, 460});
    group->animatedElements.emplace_back(
        Animate(*card, *card->AddComponent<engine::ui::CanvasGroup>(), true));
    auto* cardImage = card->AddComponent<engine::ui::Image>();
    cardImage->SetSprite(engine::render::Shapes::RoundedRect(96, 96, 40));
    // Slicing lets the small 96 by 96 sprite fill the larger card without stretching its rounded
    // corners.
    cardImage->SetType(engine::ui::ImageType::Sliced);
    cardImage->SetColor(Card);

    // With centred anchors and pivots the title covers heights 25 to 155 and the message -60 to
    // 20, so a change of either size or offset must keep that gap of 5.
    AddText(*card, "Title", "Ad break", 88, Ink, 90, 130)->SetStyle(engine::ui::FontStyle::Bold);
    AddText(*card, "Message", "An ad is coming up", 48, Muted, -20, 80);

    engine::GameObject* bar = engine::GameObject::Create("Bar", card);
    bar->Transform().SetSizeDelta({240, 16});
    bar->Transform().SetAnchoredPosition({0, -130});
    auto* barImage = bar->AddComponent<engine::ui::Image>();
    barImage->SetSprite(engine::render::Shapes::RoundedRect(32, 16, 8));
    barImage->SetType(engine::ui::ImageType::Sliced);
    barImage->SetColor(Accent);
}

}  // namespace

void AdBreak::Show() {
    // A repeated call while the group is visible is ignored, so the entrance does not restart. The
    // group reference may be empty when the component was not made by the prefab.
    if (group && !group->visible) group->ChangeVisibility(true);
}

void AdBreak::Hide() {
    // Skips the hiding transition, so the caller can destroy the object straight afterwards
    // without cutting an animation short.
    if (group && group->visible) group->ChangeVisibilityImmediate(false);
}

bool AdBreak::IsShown() const {
    // The flag alone is not enough: an inactive parent takes the screen off display while visible
    // stays true.
    return group && group->visible && group->GetGameObject().ActiveInHierarchy();
}

engine::Prefab AdBreak::MakePrefab() {
    return engine::Prefab("AdBreak", Build);
}

}  // namespace game
