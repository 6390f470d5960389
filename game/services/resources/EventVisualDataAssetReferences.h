#pragma once

#include <string_view>

#include "game/services/resources/VisualDataAssetReferences.h"

namespace game {

// The event looks by id, loaded at start-up from the data asset of this type.
class EventVisualDataAssetReferences final : public VisualDataAssetReferences {
public:
    static constexpr std::string_view TypeName = "EventVisualDataAssetReferences";
    static EventVisualDataAssetReferences FromJson(const nlohmann::json& content) {
        EventVisualDataAssetReferences table;
        table.Read(content);
        return table;
    }
};

}  // namespace game
