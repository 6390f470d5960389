/*
 * Pops up a tile's topic, following its group's colour until HideHint or destruction ends the
 * subscription. Closing raises Closed after the shrink animation and then destroys the object.
 */
#include "game/level/HintPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/level/Word.h"

namespace game {

void HintPanel::ShowHint(Word& tile) {
    // Needs the previous tile, so it runs before _word changes.
    Unfollow();
    _word = &tile;
    tile.SetHasHint(true);
    const auto& group = tile.levelData;
    if (backgroundImage && group) backgroundImage->SetColor(group->color);
    Transform().SetLocalScale({0, 0, 1});
    engine::tween::Scale(Transform(), 1, ScaleSeconds).SetEase(engine::tween::Ease::OutBack);
    if (hintText) {
        hintText->SetRichTextEnabled(false);
        hintText->SetText(group ? group->title : "");
    }
    if (group) {
        _colorToken = group->ColorChanged.Subscribe(
            [this](LevelData&, engine::Color color) {
                if (backgroundImage) backgroundImage->SetColor(color);
            },
            *this);
    }
}

void HintPanel::HideHint() {
    Unfollow();
    // Cleared only after Unfollow, which reaches the event through this tile.
    _word.Reset();
    engine::tween::Scale(Transform(), 0, ScaleSeconds)
        .SetEase(engine::tween::Ease::InBack)
        .OnComplete([self = engine::Ref<HintPanel>(this)] {
            if (!self) return;
            // Raised before the destroy call, so listeners receive a panel they can still use.
            self->Closed.Raise(*self);
            engine::Destroy(&self->GetGameObject());
        });
}

void HintPanel::OnDestroy() {
    Unfollow();
}

void HintPanel::Unfollow() {
    // The tile must keep the same levelData while followed, because the token is valid only for
    // that group's event.
    if (_word && _word->levelData && _colorToken) _word->levelData->ColorChanged.Unsubscribe(_colorToken);
    _colorToken = 0;
}

}  // namespace game
