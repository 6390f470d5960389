/*
 * Loads a folder's images into a map from name to sprite, where a later sprite replaces an earlier
 * one of the same name.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine::render {

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadFolder(const std::string& name, const std::string& folder) {
    auto atlas = std::make_shared<SpriteAtlas>(name);
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // If the folder cannot be opened the iterator starts at its end, so the loop is skipped and
    // the caller gets an empty atlas, not null.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (extension == ".png" || extension == ".svg") files.push_back(entry.path());
    }
    if (error) Log::Error("cannot read sprite folder " + folder + ": " + error.message());
    // Directory order is unspecified; sorting makes name clashes repeatable, so icon.svg comes
    // after icon.png and wins when both load.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (auto sprite = Sprite::LoadFile(file.string())) atlas->Add(std::move(sprite));
    }
    return atlas;
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    // std::move is only a cast, so Name() is still read from a live sprite.
    if (sprite) _sprites[sprite->Name()] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : found->second;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : _sprites) names.push_back(name);
    return names;
}

}  // namespace engine::render
