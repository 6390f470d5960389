/*
 * Fills one entry of the items bubble and builds the template such entries are made from.
 * Initialize writes the text at once and leaves the icon to a background task, so an entry can be
 * visible before its icon arrives. BuildItem creates the object tree in code and connects its
 * parts to the component's fields; RegisterTemplate has to run before the template can be found by
 * its name.
 */
#include "game/bubble/BubbleItemComponent.h"

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/tasks/Forget.h"
#include "engine/ui/Text.h"
#include "framework/text/TextMeshProAdapter.h"
#include "game/theme/ThemedTextColor.h"

namespace game {

void BubbleItemComponent::Initialize(BubbleItem& item, engine::CancellationToken token) {
    if (text) text->SetText(item.text);
    if (!item.icon.IsValid()) return;
    // The load is moved out of the item, so only one view can wait for it. Binding the task to
    // this component matters because ShowIcon uses its fields after the wait.
    engine::Forget(ShowIcon(std::move(item.icon), token).BindTo(*this), "bubble item icon");
}

engine::Task<> BubbleItemComponent::ShowIcon(engine::Task<std::shared_ptr<engine::render::Sprite>> load,
                                             engine::CancellationToken token) {
    std::shared_ptr<engine::render::Sprite> sprite = co_await std::move(load);
    // Checked after the wait, since the token or the icon may have changed while the sprite was
    // loading. A null sprite leaves the current picture in place.
    if (token.IsCancellationRequested() || !icon || !sprite) co_return;
    icon->SetSprite(std::move(sprite));
}

// The current height is passed back in because the setter takes both sizes.
void BubbleItemComponent::SetPreferedWidth(float width) {
    if (layoutElement) layoutElement->SetPreferredSize(width, layoutElement->PreferredHeight());
}

void BubbleItemComponent::EnabledText(bool enabled) {
    if (text) text->GetGameObject().SetActive(enabled);
}

namespace {

constexpr float ItemWidth = 150;
constexpr float ItemHeight = 190;
constexpr float IconSize = 110;

void BuildItem(engine::GameObject& root) {
    root.Transform().SetSizeDelta({ItemWidth, ItemHeight});
    auto* layout = root.AddComponent<engine::ui::LayoutElement>();
    layout->SetPreferredSize(ItemWidth, ItemHeight);

    engine::GameObject* iconObject = engine::GameObject::Create("Icon", &root);
    iconObject->Transform().SetSizeDelta({IconSize, IconSize});
    // The centres end up 28 + 64 = 92 apart. With centred pivots the half heights take 55 + 28 =
    // 83 of that, leaving a gap of 9 between icon and amount.
    iconObject->Transform().SetAnchoredPosition({0, 28});
    auto* image = iconObject->AddComponent<engine::ui::Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);

    engine::GameObject* textObject = engine::GameObject::Create("Amount", &root);
    textObject->Transform().SetSizeDelta({ItemWidth, 56});
    textObject->Transform().SetAnchoredPosition({0, -64});
    auto* label = textObject->AddComponent<engine::ui::Text>();
    label->SetFontSize(42);
    label->SetStyle(engine::ui::FontStyle::Bold);
    label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    auto* themed = textObject->AddComponent<ThemedTextColor>();
    themed->light = engine::Color::FromBytes(38, 40, 52);
    themed->dark = engine::Color::FromBytes(238, 236, 230);
    auto* adapter = textObject->AddComponent<framework::TextMeshProAdapter>();
    adapter->SetTarget(label);

    // Added last, when the image, the adapter and the layout element exist to be assigned. The
    // component gets the adapter, not the label, and so writes text without knowing the label's
    // type.
    auto* item = root.AddComponent<BubbleItemComponent>();
    item->icon = image;
    item->text = adapter;
    item->layoutElement = layout;
}

}  // namespace

engine::Prefab BubbleItemComponent::MakePrefab() {
    return engine::Prefab(TemplateName, BuildItem);
}

void BubbleItemComponent::RegisterTemplate() {
    engine::Resources::RegisterPrefab(TemplateName, MakePrefab());
}

}  // namespace game
