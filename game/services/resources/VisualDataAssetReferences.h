#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A look table: the asset reference (a bundle key) of each look id. Its data asset is
// {"type": "<table>", "references": {"<id>": "<key>", ...}}.
class VisualDataAssetReferences {
public:
    bool Contains(std::string_view id) const { return _references.find(id) != _references.end(); }
    // None when the id is absent.
    std::optional<std::string> GetReference(std::string_view id) const;
    std::size_t Count() const { return _references.size(); }
    std::vector<std::string> Ids() const;

protected:
    // Throws std::invalid_argument naming what is wrong.
    void Read(const nlohmann::json& content);

private:
    std::map<std::string, std::string, std::less<>> _references;
};

}  // namespace game
