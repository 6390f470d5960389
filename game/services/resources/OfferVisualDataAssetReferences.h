#pragma once

#include <string_view>

#include "game/services/resources/VisualDataAssetReferences.h"

namespace game {

// The offer looks by id, loaded at start-up from the data asset of this type.
class OfferVisualDataAssetReferences final : public VisualDataAssetReferences {
public:
    static constexpr std::string_view TypeName = "OfferVisualDataAssetReferences";
    static OfferVisualDataAssetReferences FromJson(const nlohmann::json& content) {
        OfferVisualDataAssetReferences table;
        table.Read(content);
        return table;
    }
};

}  // namespace game
