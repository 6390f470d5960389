/*
 * Fills an id-to-key table from a parsed data asset and answers lookups from it; the map keeps the
 * ids sorted, so Ids lists them in that order.
 */
#include "game/services/resources/VisualDataAssetReferences.h"

#include <stdexcept>

namespace game {

std::optional<std::string> VisualDataAssetReferences::GetReference(std::string_view id) const {
    const auto it = _references.find(id);
    return it == _references.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::vector<std::string> VisualDataAssetReferences::Ids() const {
    std::vector<std::string> ids;
    ids.reserve(_references.size());
    for (const auto& [id, key] : _references) ids.push_back(id);
    return ids;
}

void VisualDataAssetReferences::Read(const nlohmann::json& content) {
    const auto references = content.find("references");
    if (references == content.end() || !references->is_object())
        throw std::invalid_argument("\"references\" needs an object of id: key");
    for (const auto& [id, key] : references->items()) {
        if (!key.is_string()) throw std::invalid_argument("the reference of \"" + id + "\" is not a text");
        // Reading adds to the table without clearing it, and a repeated id takes the later key:
        // "a" read as "x" and then as "y" ends as "y".
        _references[id] = key.get<std::string>();
    }
}

}  // namespace game
