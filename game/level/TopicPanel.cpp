/*
 * Binds the panel to its group through the base class, then starts a scale tween that slightly
 * overshoots full size.
 */
#include "game/level/TopicPanel.h"

#include "engine/tween/Tweens.h"

namespace game {

void TopicPanel::Initialize(std::shared_ptr<LevelData> group, bool canBeHid) {
    Init(std::move(group), canBeHid);
    GetRectTransform().SetLocalScale({0, 0, 1});
    engine::RectTransform& rect = _rect ? *_rect : GetRectTransform();
    engine::tween::Scale(rect, 1, ShowSeconds).SetEase(engine::tween::Ease::OutBack);
}

}  // namespace game
