#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine::render {

// A named set of sprites looked up by name (icon sheets, the inline sprites of rich text).
class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name) : _name(std::move(name)) {}

    // Every .png and .svg file of a folder, named by file stem. Unreadable files are logged and skipped.
    static std::shared_ptr<SpriteAtlas> LoadFolder(const std::string& name, const std::string& folder);

    const std::string& Name() const { return _name; }
    void Add(std::shared_ptr<Sprite> sprite);
    // Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    std::size_t SpriteCount() const { return _sprites.size(); }
    std::vector<std::string> SpriteNames() const;

private:
    std::string _name;
    std::map<std::string, std::shared_ptr<Sprite>> _sprites;
};

}  // namespace engine::render
