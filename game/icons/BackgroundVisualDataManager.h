#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"

namespace game {

// Backgrounds of consumer buttons by the consumer's name. The table is the built-in resource
// "BackgroundVisualDatas", loaded on first use and kept for the run; StaticState::ResetAll forgets it.
class BackgroundVisualDataManager {
public:
    // The background under name, or none with a warning when the table or the name is missing.
    static std::shared_ptr<engine::render::Sprite> GetIcon(std::string_view name);
};

}  // namespace game
