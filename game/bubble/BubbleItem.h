#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/tasks/Task.h"
#include "game/rewards/RewardType.h"

namespace engine::render {
class Sprite;
}

namespace game {

// One entry of the items bubble: a kind, its amount text and its icon's load, started by whoever
// made the entry and awaited by the view that shows it.
struct BubbleItem {
    BubbleItem(engine::Task<std::shared_ptr<engine::render::Sprite>> iconTask, std::string label,
               RewardType kind)
        : type(kind), text(std::move(label)), icon(std::move(iconTask)) {}

    RewardType type;
    std::string text;
    engine::Task<std::shared_ptr<engine::render::Sprite>> icon;
};

}  // namespace game
