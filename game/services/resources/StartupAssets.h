#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

class ResourcesManager;

// What every start-up loads from the asset bundles: the data assets, in this order, and the chest
// atlas. The keys are those of assets/bundles/catalog.json; they are built in, never remote.
class StartupAssets {
public:
    static constexpr std::string_view ChestAtlas = "Chests/Atlas";
    static const std::vector<std::string>& DataReferences();

    // Gives the loading scene's manager the references above.
    static void Apply(ResourcesManager& manager);
};

}  // namespace game
