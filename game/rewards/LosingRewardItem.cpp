/*
 * Fills the icon and the text independently, so a row lacking one part still gets the other.
 */
#include "game/rewards/LosingRewardItem.h"

namespace game {

void LosingRewardItem::Initialize(std::shared_ptr<engine::render::Sprite> sprite,
                                  std::optional<std::string> label) {
    SetIcon(std::move(sprite));
    SetText(std::move(label));
}

void LosingRewardItem::SetIcon(std::shared_ptr<engine::render::Sprite> sprite) {
    if (icon) icon->SetSprite(std::move(sprite));
}

void LosingRewardItem::SetText(std::optional<std::string> label) {
    // None keeps the text already there, while an empty string replaces it.
    if (label && text) text->SetText(std::move(*label));
}

}  // namespace game
