#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One month's picture: its title, the bundle key of its picture and the grid of its pieces.
struct PuzzleAssetData {
    std::string title;
    std::string reference;
    int columns = 0;
    int rows = 0;
};

// The month pictures of the daily puzzles by month key "yyyyMM", loaded at start-up from
// {"type": "PuzzleAssetReferences", "references": {"<yyyyMM>": {"title", "reference", "columns", "rows"}}}.
class PuzzleAssetReferences {
public:
    static constexpr std::string_view TypeName = "PuzzleAssetReferences";
    // Throws std::invalid_argument naming the month or member that is wrong.
    static PuzzleAssetReferences FromJson(const nlohmann::json& content);

    // The month keys, earliest first (month keys sort as their months do).
    std::vector<std::string> GetKeys() const;
    bool Contains(std::string_view key) const { return GetReference(key) != nullptr; }
    // None when the month is absent.
    const PuzzleAssetData* GetReference(std::string_view key) const;

private:
    std::vector<std::pair<std::string, PuzzleAssetData>> _items;
};

}  // namespace game
