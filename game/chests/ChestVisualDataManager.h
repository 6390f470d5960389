#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace game {

class ChestVisualDatas;

// The look table of chests: chest type (a chest's ID) → its looks (a chest's Order) → the sprite
// in the chest atlas. Filled once at start-up and kept for the run; StaticState::ResetAll empties it.
class ChestVisualDataManager {
public:
    // One chest type's looks, each sprite kept once the atlas had it.
    struct Entry {
        std::string type;
        std::map<std::string, std::string> spriteNames;
        std::map<std::string, std::shared_ptr<engine::render::Sprite>> sprites;
    };

    // Enters every chest type of the loaded look table. A type listed twice keeps its first entry,
    // with a warning; a missing table leaves no types, with a log line.
    static void Initialize();
    static void Initialize(const ChestVisualDatas* datas);
    // The type's entry, or null.
    static const Entry* GetData(const std::string& type);
    // The look's sprite; the empty sprite, not kept, while the atlas is not loaded. An unknown type
    // or look throws std::invalid_argument.
    static engine::Task<std::shared_ptr<engine::render::Sprite>> GetSprite(std::string type,
                                                                            engine::CancellationToken token,
                                                                            std::string lookId);
    static std::size_t Count();
};

}  // namespace game
