#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/BaseComponent.h"

namespace engine::render {
class Sprite;
}

namespace game {

// The small view of one reward on a tile: its icon and its amount.
class WordReward : public framework::BaseComponent {
public:
    // Set by the template.
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _text;

    // A text style name wraps the amount in style markup; the tiles give none.
    void Initialize(int amount, std::string style = {});
    void SetAmount(int amount);
    void SetIcon(std::shared_ptr<engine::render::Sprite> icon);
    // "" below 2, else "+" and the amount.
    static std::string AmountText(int amount);

private:
    std::string _style;
};

}  // namespace game
