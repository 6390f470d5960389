#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/core/BaseComponent.h"
#include "framework/text/TextAdapter.h"

namespace game {

// One row of the list of what quitting a level loses: an icon and a text.
class LosingRewardItem : public framework::BaseComponent {
public:
    // Set by the row's template.
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<framework::TextAdapter> text;

    // The icon, then the text unless it is none.
    void Initialize(std::shared_ptr<engine::render::Sprite> sprite, std::optional<std::string> label);
    // Only when the row has an image.
    void SetIcon(std::shared_ptr<engine::render::Sprite> sprite);
    // Ignored for none.
    void SetText(std::optional<std::string> label);
};

}  // namespace game
