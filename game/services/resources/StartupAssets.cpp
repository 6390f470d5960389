#include "game/services/resources/StartupAssets.h"

#include "game/services/resources/ResourcesManager.h"

namespace game {

const std::vector<std::string>& StartupAssets::DataReferences() {
    // One small bundle holds all four, so a first start downloads once.
    static const std::vector<std::string> references{
        "Data/PuzzleAssetReferences",
        "Data/ChestVisualDatas",
        "Data/OfferVisualDataAssetReferences",
        "Data/EventVisualDataAssetReferences",
    };
    return references;
}

void StartupAssets::Apply(ResourcesManager& manager) {
    manager.SetDownloadDataReferences(DataReferences());
    manager.SetChestAtlasReference(std::string(ChestAtlas));
}

}  // namespace game
