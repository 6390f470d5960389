#include "game/services/ads/AdBreak.h"

#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr engine::Color Backdrop{0.06f, 0.07f, 0.10f, 0.86f};
constexpr engine::Color Card{0.98f, 0.97f, 0.95f, 1};
constexpr engine::Color Ink{0.12f, 0.12f, 0.14f, 1};
constexpr engine::Color Muted{0.45f, 0.47f, 0.52f, 1};
constexpr engine::Color Accent{0.25f, 0.55f, 0.38f, 1};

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

void Build(engine::GameObject& root) {
    root.Transform().Stretch();
    auto* screen = root.AddComponent<AdBreak>();

    engine::GameObject* group = engine::GameObject::Create("Group", &root);
    group->Transform().Stretch();
    group->SetActive(false);
    screen->group = group;

    // The backdrop takes every tap, so nothing under the screen reacts during the break.
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", group);
    backdrop->Transform().Stretch();
    backdrop->AddComponent<engine::ui::Image>()->SetColor(Backdrop);

    engine::GameObject* card = engine::GameObject::Create("Card", group);
    card->Transform().SetSizeDelta({780, 460});
    auto* cardImage = card->AddComponent<engine::ui::Image>();
    cardImage->SetSprite(engine::render::Shapes::RoundedRect(96, 96, 40));
    cardImage->SetType(engine::ui::ImageType::Sliced);
    cardImage->SetColor(Card);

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
    if (group && !group->ActiveSelf()) group->SetActive(true);
}

void AdBreak::Hide() {
    if (group && group->ActiveSelf()) group->SetActive(false);
}

bool AdBreak::IsShown() const {
    return group && group->ActiveInHierarchy();
}

engine::Prefab AdBreak::MakePrefab() {
    return engine::Prefab("AdBreak", Build);
}

}  // namespace game
