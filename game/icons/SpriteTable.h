#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace game {

// A look-up data asset from a name to a picture, read from {"type": "<table>", "Datas": {"<name>":
// "<file>"}} where each file lies under the assets folder.
class SpriteTable {
public:
    std::map<std::string, std::shared_ptr<engine::render::Sprite>, std::less<>> datas;

    // None when the name is not a key.
    std::shared_ptr<engine::render::Sprite> Find(std::string_view name) const;

    // Fills datas from the file; false when the file is missing, and false with a warning when it
    // is not such a table or its "type", when it has one, is not `type`. An entry whose picture is
    // missing, unreadable or outside the assets folder is left out with a warning.
    bool Read(const std::filesystem::path& assets, std::string_view file, std::string_view type);
};

}  // namespace game
