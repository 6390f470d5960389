#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/json/JsonEditableData.h"
#include "game/config/Config.h"

namespace engine::sdk {
class IRemoteConfig;
}

namespace game {

class Reward;

// The parsed remote configuration, filled once per launch by GetRemoteData and shared by every
// reader for the rest of the run. A holder is null until then; afterwards every holder that has a
// built-in default holds a value: a blob that is missing or malformed gives its built-in default
// (logged when malformed). "Testers", "Rules" and "Stores" have no default and may stay null.
class RemoteConfig {
public:
    using IntMap = Config::IntMap;
    // The gift table: each key's rewards, in the blob's order; a reward of a kind this version
    // cannot read is null.
    using GiftTable = OrderedMap<std::vector<std::shared_ptr<Reward>>>;
    // (claim key, the gift's rewards)
    using Gift = std::pair<std::string, std::vector<std::shared_ptr<Reward>>>;

    static std::shared_ptr<std::vector<std::string>> Testers();
    static std::shared_ptr<IntMap> GameConfig();
    static std::shared_ptr<IntMap> BoosterCountsPerPurchase();
    static std::shared_ptr<IntMap> BoosterPrices();
    static std::shared_ptr<IntMap> InitialData();
    static std::shared_ptr<std::vector<int>> KeepPlaying();
    static std::shared_ptr<IntMap> Mistakes();
    static std::shared_ptr<std::map<std::string, BundleJsonData>> BundlesNew();
    static std::shared_ptr<IntMap> UI();
    static std::shared_ptr<std::map<std::string, ChapterBundleJsonData>> ChapterBundlesNew();
    static std::shared_ptr<std::vector<std::string>> DailyChapterBundles();
    static std::shared_ptr<std::map<int, std::string>> ChapterRules();
    static std::shared_ptr<OrderedMap<IAPProductJsonData>> Products();
    static std::shared_ptr<ShopJsonData> Shop();
    static std::shared_ptr<framework::JsonEditableData> Rules();
    using GroupTable = std::map<std::string, std::vector<std::string>>;
    using GroupTitles = std::map<std::string, std::string>;

    // Read-only: with the built-in defaults they are the built-in tables themselves. A change
    // goes through SetGroups / SetGroupIDs with a table of its own.
    static std::shared_ptr<const GroupTable> Groups();
    static std::shared_ptr<const GroupTitles> GroupIDs();
    static std::shared_ptr<GiftTable> Rewards();
    static std::shared_ptr<std::map<std::string, std::string>> Experiments();
    static std::shared_ptr<framework::JsonEditableData> Stores();
    static std::shared_ptr<const LevelsData> Levels();

    static void SetGameConfig(std::shared_ptr<IntMap> value);
    static void SetBoosterPrices(std::shared_ptr<IntMap> value);
    static void SetInitialData(std::shared_ptr<IntMap> value);
    static void SetKeepPlaying(std::shared_ptr<std::vector<int>> value);
    static void SetRules(std::shared_ptr<framework::JsonEditableData> value);
    static void SetRewards(std::shared_ptr<GiftTable> value);
    static void SetMistakes(std::shared_ptr<IntMap> value);
    static void SetBundlesNew(std::shared_ptr<std::map<std::string, BundleJsonData>> value);
    static void SetUI(std::shared_ptr<IntMap> value);
    static void SetGroups(std::shared_ptr<const GroupTable> value);
    static void SetGroupIDs(std::shared_ptr<const GroupTitles> value);
    static void SetLevels(std::shared_ptr<const LevelsData> value);
    static void SetDailyChapterBundles(std::shared_ptr<std::vector<std::string>> value);
    static void SetChapterBundlesNew(std::shared_ptr<std::map<std::string, ChapterBundleJsonData>> value);

    // The integer tuning value: the remote "GameConfig", else the built-in one; throws
    // std::out_of_range "GameConfig key '<key>' not found." when neither has the key.
    static int GetGameConfig(std::string_view key);
    // The same over "InitialDataNew" and its built-in table ("InitialData key '<key>' not found.").
    static int GetInitial(std::string_view key);
    // The coin price of the count-th keep-playing bought with coins in one level (1 for the
    // first); past the end of the list every one costs the last price.
    static int GetKeepPlayingPrice(int count);
    // An entry of "Mistakes", else of its built-in table, else fallback.
    static int GetMistakes(std::string_view key, int fallback);
    // An entry of "UI", else of its built-in table, else fallback.
    static int GetUI(std::string_view key, int fallback);
    // The first gift of "Rewards", in its order, addressed to this device and installation
    // ("<device id>|<install id>|<tag>") and not yet claimed; none when there is no such gift or
    // anything on the way fails.
    static std::optional<Gift> CheckRewards();

    // The remote text of the key: with developer options on and the tester trigger set, the
    // key + "_dev" text first when it is not empty. The text is the fetched and activated value,
    // else the registered default, else "".
    static std::string GetValue(std::string_view key);
    // The service GetValue reads; null goes back to the engine's stand-in.
    static void SetService(engine::sdk::IRemoteConfig* service);

    // Parses every blob into its holder, then prepares the player record, the stores, the event
    // schedule and the level catalogue, each step on its own: a failing step is logged and skipped.
    static void GetRemoteData();
    // Reads the player record "user" of the device store into UserManager.
    static void PrepareUser();
    // "Stores" with its "Offers" narrowed to today's entry (else "Default").
    static void PrepareStores();
    // The live-event schedule from "EventsSettings" and "Events", handed to the player events store.
    static void PrepareEvents();
    // The level catalogue from the pages "Levels_<first>_<last>", else the whole "Levels" blob,
    // else the built-in catalogue.
    static void PrepareLevels();

    // Pages are read while their first level is at most "level_max"; more than this many pages
    // are not read.
    static constexpr int MaxLevelPages = 10000;
};

}  // namespace game
