/*
 * Shows a group's title on a bar and repaints the background as the group's colour changes. The
 * subscription made in Init lasts until the bar is given another group, hidden or destroyed.
 */
#include "game/level/GroupPanel.h"

#include "engine/i18n/Culture.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void GroupPanel::Init(std::shared_ptr<LevelData> group, bool canBeHid) {
    // Must come before levelData is replaced, since the token belongs to the old group's event.
    Unfollow();
    levelData = std::move(group);
    _canBeHid = canBeHid;
    if (!levelData) return;
    _colorToken = levelData->ColorChanged.Subscribe(
        [this](LevelData&, engine::Color color) { OnColorChanged(color); }, *this);
    // Paints the colour the group already has; the handler covers later changes.
    if (_backgroundColor) _backgroundColor->SetColor(levelData->color);
    SetWords(*levelData);
}

void GroupPanel::SetWords(const LevelData& group) {
    if (!_titleText) return;
    // Titles are remote text: shown as written, never as markup.
    _titleText->SetRichTextEnabled(false);
    _titleText->SetText(engine::i18n::Culture::ToUpperInvariant(group.title));
}

void GroupPanel::HideAndDestroy() {
    Unfollow();
    engine::tween::Scale(GetRectTransform(), 0, HideSeconds)
        .SetEase(engine::tween::Ease::InBack)
        .OnComplete([self = engine::Ref<GroupPanel>(this)] {
            if (self) engine::Destroy(&self->GetGameObject());
        });
}

void GroupPanel::OnColorChanged(engine::Color color) {
    if (_backgroundColor) _backgroundColor->SetColor(color);
}

void GroupPanel::OnDestroy() {
    Unfollow();
    BaseUIComponent::OnDestroy();
}

void GroupPanel::Unfollow() {
    if (levelData && _colorToken) levelData->ColorChanged.Unsubscribe(_colorToken);
    // Zero means not subscribed, so the second call from OnDestroy after HideAndDestroy does
    // nothing.
    _colorToken = 0;
}

}  // namespace game
