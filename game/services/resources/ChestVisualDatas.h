#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One look of a chest type: its id (a chest's order) and the name of its sprite in the chest atlas.
struct ChestItemVisualData {
    std::string id;
    std::string sprite;
};

// The looks of one chest type (a chest's id).
struct ChestVisualData {
    std::string type;
    std::vector<ChestItemVisualData> datas;
};

// Every chest type's looks, loaded at start-up from
// {"type": "ChestVisualDatas", "datas": [{"type", "datas": [{"id", "sprite"}, ...]}, ...]}.
class ChestVisualDatas {
public:
    static constexpr std::string_view TypeName = "ChestVisualDatas";
    // Throws std::invalid_argument naming the entry that is wrong.
    static ChestVisualDatas FromJson(const nlohmann::json& content);

    // In the asset's order.
    const std::vector<ChestVisualData>& Datas() const { return _datas; }

private:
    std::vector<ChestVisualData> _datas;
};

}  // namespace game
