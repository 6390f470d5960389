#include "game/level/WordReward.h"

#include "engine/render/Sprite.h"

namespace game {

void WordReward::Initialize(int amount, std::string style) {
    _style = std::move(style);
    SetAmount(amount);
}

std::string WordReward::AmountText(int amount) {
    return amount < 2 ? std::string() : "+" + std::to_string(amount);
}

void WordReward::SetAmount(int amount) {
    if (!_text) return;
    const std::string text = AmountText(amount);
    // Only a style the game names turns markup on; the amount itself is digits.
    _text->SetRichTextEnabled(!_style.empty());
    _text->SetText(_style.empty() || text.empty() ? text : "<style=" + _style + ">" + text + "</style>");
}

void WordReward::SetIcon(std::shared_ptr<engine::render::Sprite> icon) {
    if (_icon) _icon->SetSprite(std::move(icon));
}

}  // namespace game
