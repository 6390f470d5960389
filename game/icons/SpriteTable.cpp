/*
 * Reads a JSON table of names and picture files into a map and answers look-ups from it. Read
 * checks the document as a whole first and rejects it before adding anything; after that each
 * entry stands alone, so a bad picture costs only its own name.
 */
#include "game/icons/SpriteTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/files/Files.h"
#include "framework/core/Debugger.h"

namespace game {
namespace {

// Entries name files of the shipped assets only; nothing may point out of that folder.
bool InsideAssets(const std::filesystem::path& relative) {
    // Any ".." part is refused, even in "a/../b.png", which would stay inside. The root name test
    // catches Windows paths such as "C:b.png", which are not absolute.
    return !relative.empty() && !relative.is_absolute() && !relative.has_root_name() &&
           std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
}

}  // namespace

std::shared_ptr<engine::render::Sprite> SpriteTable::Find(std::string_view name) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto found = datas.find(name);
    return found == datas.end() ? nullptr : found->second;
}

bool SpriteTable::Read(const std::filesystem::path& assets, std::string_view file, std::string_view type) {
    const std::filesystem::path path = assets / file;
    if (!engine::Files::Exists(path)) return false;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into a warning.
    const auto document = nlohmann::json::parse(engine::Files::TryReadAllText(path), nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("Datas") ||
        !document["Datas"].is_object()) {
        framework::Debugger::LogWarning(std::string(file) +
                                        " is not a table of pictures: it needs an object \"Datas\"");
        return false;
    }
    if (const auto named = document.find("type");
        named != document.end() && !(named->is_string() && named->get<std::string>() == type)) {
        framework::Debugger::LogWarning(std::string(file) + " names the type " + named->dump() + ", not \"" +
                                        std::string(type) + "\"; it is not read");
        return false;
    }
    for (const auto& [name, entry] : document["Datas"].items()) {
        // An entry that is not a string becomes an empty path, which InsideAssets refuses, so it
        // shares the warning below.
        const std::string relative = entry.is_string() ? entry.get<std::string>() : std::string();
        std::shared_ptr<engine::render::Sprite> sprite;
        if (InsideAssets(relative))
            sprite = engine::render::Sprite::LoadFile((assets / relative).string(), name);
        if (!sprite) {
            framework::Debugger::LogWarning(std::string(file) + ": the picture of \"" + name + "\" (" +
                                            entry.dump() + ") cannot be loaded; it is left out");
            continue;
        }
        // A name already in the map keeps its first picture.
        datas.emplace(name, std::move(sprite));
    }
    // True even if every entry was left out; the table is then merely empty.
    return true;
}

}  // namespace game
