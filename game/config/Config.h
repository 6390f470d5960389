#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/config/BundleJsonData.h"
#include "game/config/ChapterBundleJsonData.h"
#include "game/config/IAPProductJsonData.h"
#include "game/config/OrderedMap.h"
#include "game/config/RawJson.h"
#include "game/config/ShopJsonData.h"
#include "game/level/LevelsData.h"

namespace game {

// The built-in value of every remote blob that has one, the local-notification texts and the
// group palettes. Built once, on first use: literals from the tables here, and, at the first use
// of one of them or of the registered texts, seven members from files of the streaming-assets
// folder, each under its own guard (a missing or unreadable file leaves its member empty and is
// logged). Read-only afterwards; StaticState::ResetAll rebuilds it.
class Config {
public:
    using IntMap = std::map<std::string, int>;

    // Starts reading the level catalogue and the group tables of the streaming-assets folder on
    // a worker thread, so that the first use finds them read. Nothing once the defaults are built
    // or the reading runs; the defaults are the same either way.
    static void ReadCatalogueAhead();

    static const IntMap& GameConfig1();
    static const IntMap& InitialData1();
    static const IntMap& BoosterPrices1();
    static const IntMap& BoosterCountsPerPurchase1();
    static const std::vector<int>& KeepPlaying1();
    static const IntMap& Mistakes1();
    static const IntMap& UI1();
    static const std::vector<std::string>& DailyChapterBundles1();
    static const std::map<int, std::string>& ChapterRules1();
    static const OrderedMap<std::vector<RawJson>>& Rewards1();
    static const std::map<std::string, std::string>& Experiments1();
    static const std::map<std::string, BundleJsonData>& BundlesNew1();
    static const ShopJsonData& Shop1();
    static const OrderedMap<IAPProductJsonData>& Products1();
    static const std::map<std::string, ChapterBundleJsonData>& ChapterBundlesNew1();
    static const std::map<std::string, std::vector<std::string>>& Groups1();
    static const std::map<std::string, std::string>& GroupIDs1();
    // The same group tables, shared rather than copied.
    static std::shared_ptr<const std::map<std::string, std::vector<std::string>>> SharedGroups1();
    static std::shared_ptr<const std::map<std::string, std::string>> SharedGroupIDs1();
    static const LevelsData& Levels1();
    // The same catalogue, shared rather than copied (it is large, and nobody writes to it).
    static std::shared_ptr<const LevelsData> SharedLevels1();

    // Language code + "-daily" or "-life" -> {title, body}.
    static const OrderedMap<std::vector<std::string>>& NotificationTexts();
    // 40 "#rrggbb" texts each; entry i colours the i-th group of a level.
    static const std::vector<std::string>& Colors();
    static const std::vector<std::string>& DarkColors();
    // The palette of the current theme.
    static const std::vector<std::string>& GetColors();

    // What start-up registers with the remote configuration, remote key -> JSON text, in
    // registration order. A file default appears as the file's own text once it parsed; a file
    // that did not parse registers an empty text.
    static const std::vector<std::pair<std::string, std::string>>& DefaultTexts();
    // "" for a key without a registered default.
    static const std::string& DefaultText(std::string_view key);

    // The streaming-asset files read for the defaults.
    static constexpr std::string_view BundlesNewFile = "BundlesNew.json";
    static constexpr std::string_view ShopFile = "Shop.json";
    static constexpr std::string_view ProductsFile = "Products.json";
    static constexpr std::string_view ChapterBundlesNewFile = "ChapterBundlesNew.json";
    static constexpr std::string_view GroupsFile = "groups.json";
    static constexpr std::string_view GroupIDsFile = "group_ids.json";
    static constexpr std::string_view LevelsFile = "levels.json";
};

}  // namespace game
