/*
 * Turns the texts of the remote configuration service into typed tables kept in one shared
 * Holders, and answers lookups from them with the values of Config as the fallback. GetRemoteData
 * is the loading pass: it reads the tester list, parses the blobs one after another, then runs the
 * user, store, event and level steps, each isolated by Step. The blobs come through GetValue,
 * which may prefer a "_dev" variant on a tester's device, so the tester list has to be read first.
 * Before that pass a holder is null unless a setter filled it, while the single-number lookups
 * already work.
 */
#include "game/config/RemoteConfig.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>

#include "engine/json/Json.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/cloud/RemoteConfig.h"
#include "engine/sdk/devpanel/DeveloperOptions.h"
#include "engine/util/DateTimeFormat.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "framework/json/DateTimeParser.h"
#include "framework/json/JsonConverter.h"
#include "framework/serialization/CacheSystem.h"
#include "game/clock/TimerController.h"
#include "game/config/ShortKeysManager.h"
#include "game/events/PlayerData.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/rewards/Reward.h"
#include "game/startup/DeviceStore.h"

namespace game {
namespace {

using framework::Debugger;
using framework::JsonEditableData;
using framework::JsonMap;
using framework::JsonValue;
using IntMap = Config::IntMap;

// One slot per blob, filled by the loading pass or a setter. Slots are replaced as a whole, not
// parsed into in place, so a reader that still holds the earlier pointer keeps a complete table.
// The groups, their titles and the levels are const because they may be the very objects Config
// owns.
struct Holders {
    std::shared_ptr<std::vector<std::string>> testers;
    std::shared_ptr<IntMap> gameConfig;
    std::shared_ptr<IntMap> boosterCounts;
    std::shared_ptr<IntMap> boosterPrices;
    std::shared_ptr<IntMap> initialData;
    std::shared_ptr<std::vector<int>> keepPlaying;
    std::shared_ptr<IntMap> mistakes;
    std::shared_ptr<std::map<std::string, BundleJsonData>> bundlesNew;
    std::shared_ptr<IntMap> ui;
    std::shared_ptr<std::map<std::string, ChapterBundleJsonData>> chapterBundlesNew;
    std::shared_ptr<std::vector<std::string>> dailyChapterBundles;
    std::shared_ptr<std::map<int, std::string>> chapterRules;
    std::shared_ptr<OrderedMap<IAPProductJsonData>> products;
    std::shared_ptr<ShopJsonData> shop;
    std::shared_ptr<JsonEditableData> rules;
    std::shared_ptr<const RemoteConfig::GroupTable> groups;
    std::shared_ptr<const RemoteConfig::GroupTitles> groupIds;
    std::shared_ptr<RemoteConfig::GiftTable> rewards;
    std::shared_ptr<std::map<std::string, std::string>> experiments;
    std::shared_ptr<JsonEditableData> stores;
    std::shared_ptr<const LevelsData> levels;
    // Borrowed, not owned: whoever sets it must keep it alive until it is replaced. Null means the
    // engine's own service.
    engine::sdk::IRemoteConfig* service = nullptr;
};

Holders& State() {
    static framework::ResettableStatic<Holders> holdersHolder;
    Holders& holders = holdersHolder.Get();
    return holders;
}

// Looks the override up on each call, so a service set later takes effect from the next read.
engine::sdk::IRemoteConfig& Service() {
    if (State().service) return *State().service;
    return engine::Engine::Current().GetSystem<engine::sdk::RemoteConfig>();
}

engine::sdk::DeveloperOptions& Panel() {
    return engine::Engine::Current().GetSystem<engine::sdk::DeveloperOptions>();
}

// A blob's remote text read as T; none when it is missing, is the default's own text (no second
// parse), or is not T (logged): the built-in default serves then.
template <class T>
std::optional<T> ReadRemote(std::string_view key) {
    // Goes through GetValue, so on a tester's device this can be the text of the "_dev" key; the
    // comparison with the default's text applies to that one too.
    const std::string text = RemoteConfig::GetValue(key);
    if (text.empty() || text == Config::DefaultText(key)) return std::nullopt;
    try {
        // The whole blob stands or falls together: one value of the wrong type rejects the text,
        // and the default replaces all of it, not just the bad entry.
        return engine::Json::Read<T>(text);
    } catch (const std::exception& error) {
        Debugger::LogWarning("RemoteConfig: \"" + std::string(key) + "\" is not valid (" + error.what() +
                             "); the built-in default serves");
        return std::nullopt;
    }
}

// A blob's holder: its remote value, else a copy of its built-in default.
template <class T>
std::shared_ptr<T> ParseBlob(std::string_view key, const T& builtIn) {
    // Makes a container of its own even for the default, because the getters hand these tables out
    // as mutable and an edit must not reach the tables in Config.
    std::optional<T> remote = ReadRemote<T>(key);
    return std::make_shared<T>(remote ? std::move(*remote) : builtIn);
}

// The same for a large read-only table: the built-in default is shared, not copied.
template <class T>
std::shared_ptr<const T> ParseShared(std::string_view key, std::shared_ptr<const T> builtIn) {
    std::optional<T> remote = ReadRemote<T>(key);
    // Hands out Config's own object, which is possible only because the result is const.
    if (!remote) return builtIn;
    return std::make_shared<const T>(std::move(*remote));
}

// The built-in gift table read into rewards.
RemoteConfig::GiftTable GiftsOf(const OrderedMap<std::vector<RawJson>>& raw) {
    // Keeps the order of the source table, since CheckRewards returns the first gift that fits.
    RemoteConfig::GiftTable gifts;
    for (const auto& [key, list] : raw) {
        std::vector<std::shared_ptr<Reward>> rewards;
        for (const RawJson& reward : list) {
            std::shared_ptr<Reward> read;
            engine::json::Reader::Read(reward.value, read);
            rewards.push_back(std::move(read));
        }
        gifts.Set(key, std::move(rewards));
    }
    return gifts;
}

// A free-form document; empty for an empty text. Reader errors reach the caller.
JsonEditableData Document(const std::string& text) {
    return text.empty() ? JsonEditableData() : JsonEditableData(text);
}

// Returns the pointer held by the value, not a copy of the map, so what a caller writes through it
// shows in the document it came from. The text in "what" becomes the subject of the error message.
std::shared_ptr<JsonMap> MapOf(const JsonValue& value, std::string_view what) {
    if (const auto* map = value.GetIf<std::shared_ptr<JsonMap>>()) return *map;
    throw std::runtime_error(std::string(what) + " is not an object");
}

// Must run before the other blobs are read: switching the entry trigger on changes which key
// GetValue asks for. The list itself is fetched straight from the service, so it has no "_dev"
// variant. With the developer panel disabled nothing is read and the trigger is left alone.
void ReadTesters() {
    if (!Panel().Enabled()) return;
    const std::string text = Service().GetValue("Testers");
    if (!text.empty()) {
        try {
            State().testers = std::make_shared<std::vector<std::string>>(
                engine::Json::Read<std::vector<std::string>>(text));
        } catch (const std::exception& error) {
            Debugger::LogWarning(std::string("RemoteConfig: \"Testers\" is not a list of device ids (") +
                                 error.what() + "); nobody is a tester");
        }
    }
    if (User::IsTester()) {
        Panel().SetEntryTrigger(true);
        Debugger::Log("RemoteConfig: this device is on the tester list; \"_dev\" keys come first");
    }
}

// Keeps the preparation steps independent: an exception from one is logged under its name and the
// following ones still run, so a bad store document does not cost the player the levels.
void Step(const char* name, void (*step)()) {
    try {
        step();
    } catch (const std::exception& error) {
        Debugger::LogWarning(std::string("RemoteConfig: ") + name + " failed (" + error.what() +
                             "); start-up goes on without it");
    }
}

// One entry of the event schedule; throws for an event that lacks what the schedule needs.
void PrepareEvent(const std::string& name, const JsonValue& settingsValue, const JsonValue& eventValue,
                  bool tester, JsonEditableData& schedule, JsonEditableData& eventData) {
    const framework::JsonData settings(MapOf(settingsValue, "its \"EventsSettings\" entry"));
    // This map is shared with the "Events" document of PrepareEvents, so the "PlayerData" set
    // further down also appears in the document handed to PlayerData.
    const std::shared_ptr<JsonMap> eventMap = MapOf(eventValue, "its \"Events\" entry");
    const framework::JsonData event(eventMap);
    // Tested before the validation, so on other devices a half-written test event is skipped
    // without a warning. A missing "IsTest" counts as false.
    if (settings.GetBoolean("IsTest").value_or(false) && !tester) return;

    const std::optional<std::string> startText = settings.GetString("Start");
    if (!startText) throw std::runtime_error("it has no \"Start\"");
    const engine::DateTime start = framework::DateTimeParser::From(*startText);
    const std::optional<framework::JsonData> period = event.GetData("Period");
    const std::optional<std::int32_t> days = period ? period->GetInt("Days") : std::nullopt;
    const std::optional<std::int32_t> news = period ? period->GetInt("News") : std::nullopt;
    const std::optional<std::int32_t> startLevel = event.GetInt("StartLevel");
    // All required fields are checked before the first write, so an event rejected here leaves its
    // own map, the schedule and the event data as they were.
    if (!days || !news || !startLevel)
        throw std::runtime_error("it needs \"Period\" \"Days\" and \"News\" and \"StartLevel\"");
    const int newsDays = news.value_or(0);
    const int runDays = days.value_or(0);

    const std::optional<std::string> id = settings.GetString("ID");
    // The id is optional, unlike the fields above; without it an empty value is stored.
    const JsonValue idValue = id ? JsonValue(*id) : JsonValue();
    // Player data holds the id under the key that ShortKeysManager gives for "ID", and both writes
    // below must use that same key.
    const std::string shortId = ShortKeysManager::ToShort("ID");
    std::shared_ptr<JsonMap> playerData;
    if (const JsonValue* found = eventMap->Find("PlayerData");
        found && found->GetIf<std::shared_ptr<JsonMap>>()) {
        playerData = *found->GetIf<std::shared_ptr<JsonMap>>();
    } else {
        // An event without a "PlayerData" object, or with something else in its place, gets an
        // empty one attached, so the id always has a map to go into.
        playerData = std::make_shared<JsonMap>();
        eventMap->Set("PlayerData", JsonValue(playerData));
    }
    playerData->Set(shortId, idValue);
    std::shared_ptr<JsonMap> state = playerData;
    // Saved progress takes precedence over the starting data of the event, but its id is
    // overwritten with the one from the settings. Without saved progress the schedule and the
    // event refer to the same map.
    if (std::optional<framework::JsonData> saved = PlayerData::Events().GetPlayerCacheData(name)) {
        state = saved->BaseData();
        state->Set(shortId, idValue);
    }

    // "News" is the announcement and keeps the text as written; the event proper begins "News"
    // days later and lasts "Days" days. With a start on the 1st, News 2 and Days 5, this gives
    // News on the 1st, Start on the 3rd and End on the 8th, because the end is counted from the
    // delayed start.
    auto periodOut = std::make_shared<JsonMap>(JsonMap{
        {"News", JsonValue(*startText)},
        {"Start", JsonValue(framework::DateTimeParser::To(start.AddDays(newsDays)))},
        {"End", JsonValue(framework::DateTimeParser::To(start.AddDays(newsDays + runDays)))},
    });
    schedule.Add(name, JsonValue(std::make_shared<JsonMap>(JsonMap{
                           {"StartLevel", JsonValue(startLevel.value_or(0))},
                           {"PlayerData", JsonValue(state)},
                           {"Period", JsonValue(periodOut)},
                       })));
    // An event without "EventData" still gets an entry, holding an empty value, so the names here
    // match those in the schedule.
    const JsonValue* data = eventMap->Find("EventData");
    eventData.Add(name, data ? *data : JsonValue());
}

}  // namespace

// The getters hand out the holder's pointer, not a copy: an edit through a mutable one is seen by
// the other users of that table until the next load replaces it. Keep the returned pointer for as
// long as references into the table are used.
std::shared_ptr<std::vector<std::string>> RemoteConfig::Testers() {
    return State().testers;
}
std::shared_ptr<IntMap> RemoteConfig::GameConfig() {
    return State().gameConfig;
}
std::shared_ptr<IntMap> RemoteConfig::BoosterCountsPerPurchase() {
    return State().boosterCounts;
}
std::shared_ptr<IntMap> RemoteConfig::BoosterPrices() {
    return State().boosterPrices;
}
std::shared_ptr<IntMap> RemoteConfig::InitialData() {
    return State().initialData;
}
std::shared_ptr<std::vector<int>> RemoteConfig::KeepPlaying() {
    return State().keepPlaying;
}
std::shared_ptr<IntMap> RemoteConfig::Mistakes() {
    return State().mistakes;
}
std::shared_ptr<std::map<std::string, BundleJsonData>> RemoteConfig::BundlesNew() {
    return State().bundlesNew;
}
std::shared_ptr<IntMap> RemoteConfig::UI() {
    return State().ui;
}
std::shared_ptr<std::map<std::string, ChapterBundleJsonData>> RemoteConfig::ChapterBundlesNew() {
    return State().chapterBundlesNew;
}
std::shared_ptr<std::vector<std::string>> RemoteConfig::DailyChapterBundles() {
    return State().dailyChapterBundles;
}
std::shared_ptr<std::map<int, std::string>> RemoteConfig::ChapterRules() {
    return State().chapterRules;
}
std::shared_ptr<OrderedMap<IAPProductJsonData>> RemoteConfig::Products() {
    return State().products;
}
std::shared_ptr<ShopJsonData> RemoteConfig::Shop() {
    return State().shop;
}
std::shared_ptr<JsonEditableData> RemoteConfig::Rules() {
    return State().rules;
}
std::shared_ptr<const RemoteConfig::GroupTable> RemoteConfig::Groups() {
    return State().groups;
}
std::shared_ptr<const RemoteConfig::GroupTitles> RemoteConfig::GroupIDs() {
    return State().groupIds;
}
std::shared_ptr<RemoteConfig::GiftTable> RemoteConfig::Rewards() {
    return State().rewards;
}
std::shared_ptr<std::map<std::string, std::string>> RemoteConfig::Experiments() {
    return State().experiments;
}
std::shared_ptr<JsonEditableData> RemoteConfig::Stores() {
    return State().stores;
}
std::shared_ptr<const LevelsData> RemoteConfig::Levels() {
    return State().levels;
}

// The setters swap the holder without any check, and null is accepted. GetRemoteData does not look
// at what they stored: its next run puts its own tables in place of these.
void RemoteConfig::SetGameConfig(std::shared_ptr<IntMap> value) {
    State().gameConfig = std::move(value);
}
void RemoteConfig::SetDailyChapterBundles(std::shared_ptr<std::vector<std::string>> value) {
    State().dailyChapterBundles = std::move(value);
}
void RemoteConfig::SetChapterBundlesNew(std::shared_ptr<std::map<std::string, ChapterBundleJsonData>> value) {
    State().chapterBundlesNew = std::move(value);
}
void RemoteConfig::SetBoosterPrices(std::shared_ptr<IntMap> value) {
    State().boosterPrices = std::move(value);
}
void RemoteConfig::SetInitialData(std::shared_ptr<IntMap> value) {
    State().initialData = std::move(value);
}
void RemoteConfig::SetKeepPlaying(std::shared_ptr<std::vector<int>> value) {
    State().keepPlaying = std::move(value);
}
void RemoteConfig::SetRules(std::shared_ptr<JsonEditableData> value) {
    State().rules = std::move(value);
}
void RemoteConfig::SetRewards(std::shared_ptr<GiftTable> value) {
    State().rewards = std::move(value);
}
void RemoteConfig::SetMistakes(std::shared_ptr<IntMap> value) {
    State().mistakes = std::move(value);
}
void RemoteConfig::SetBundlesNew(std::shared_ptr<std::map<std::string, BundleJsonData>> value) {
    State().bundlesNew = std::move(value);
}
void RemoteConfig::SetUI(std::shared_ptr<IntMap> value) {
    State().ui = std::move(value);
}
void RemoteConfig::SetGroups(std::shared_ptr<const GroupTable> value) {
    State().groups = std::move(value);
}
void RemoteConfig::SetGroupIDs(std::shared_ptr<const GroupTitles> value) {
    State().groupIds = std::move(value);
}
void RemoteConfig::SetLevels(std::shared_ptr<const LevelsData> value) {
    State().levels = std::move(value);
}

namespace {

// Falls back key by key: the remote table first, then the built-in one, then the caller's number.
// A remote blob that lists a single key therefore changes that key alone, and the others keep
// their built-in values, although the holder contains just the remote entries.
int FindIn(const std::shared_ptr<Config::IntMap>& remote, const Config::IntMap& builtIn, std::string_view key,
           int fallback) {
    // The map compares std::string keys only, so the view has to be turned into a string for find.
    const std::string name(key);
    if (remote) {
        if (auto found = remote->find(name); found != remote->end()) return found->second;
    }
    if (auto found = builtIn.find(name); found != builtIn.end()) return found->second;
    return fallback;
}

}  // namespace

int RemoteConfig::GetMistakes(std::string_view key, int fallback) {
    return FindIn(State().mistakes, Config::Mistakes1(), key, fallback);
}
int RemoteConfig::GetUI(std::string_view key, int fallback) {
    return FindIn(State().ui, Config::UI1(), key, fallback);
}

// Same order as FindIn but without a caller's fallback: a key that neither table has throws
// std::out_of_range. A null holder is not an error, so this works before the loading pass as well.
int RemoteConfig::GetGameConfig(std::string_view key) {
    const std::string name(key);
    if (const auto remote = GameConfig()) {
        if (const auto found = remote->find(name); found != remote->end()) return found->second;
    }
    const IntMap& builtIn = Config::GameConfig1();
    if (const auto found = builtIn.find(name); found != builtIn.end()) return found->second;
    throw std::out_of_range("GameConfig key '" + name + "' not found.");
}

// Follows GetGameConfig, including the exception for an unknown key.
int RemoteConfig::GetInitial(std::string_view key) {
    const std::string name(key);
    if (const auto remote = InitialData()) {
        if (const auto found = remote->find(name); found != remote->end()) return found->second;
    }
    const IntMap& builtIn = Config::InitialData1();
    if (const auto found = builtIn.find(name); found != builtIn.end()) return found->second;
    throw std::out_of_range("InitialData key '" + name + "' not found.");
}

int RemoteConfig::GetKeepPlayingPrice(int count) {
    // The local pointer keeps the remote list alive while "prices" refers into it, even if the
    // holder is replaced meanwhile.
    const auto remote = KeepPlaying();
    // An empty remote list counts as missing; otherwise it would leave no price to pick.
    const std::vector<int>& prices = remote && !remote->empty() ? *remote : Config::KeepPlaying1();
    if (prices.empty()) return 0;
    const int last = static_cast<int>(prices.size()) - 1;
    // Counts start at 1 and the last price repeats for higher ones. With prices 10, 20, 30, count
    // 1 gives 10, count 3 gives 30, count 7 is held at index 2 and gives 30 too, and count 0 or
    // less gives 10.
    return prices[static_cast<std::size_t>(std::clamp(count - 1, 0, last))];
}

// Finds the first gift addressed to this device and installation that has no claim mark in
// storage. It does not set the mark: until something is stored under the returned claim key, the
// next call finds the same gift again. Any exception is logged and reads as no gift.
std::optional<RemoteConfig::Gift> RemoteConfig::CheckRewards() {
    try {
        const auto rewards = Rewards();
        if (!rewards) return std::nullopt;
        auto& storage = framework::CacheSystem::DataStorage();
        // Without an install id nothing can have been addressed to this installation yet.
        const std::string install = storage.Read<std::string>("install_id", std::string());
        if (install.empty()) return std::nullopt;
        const std::string device = User::GetID();
        for (const auto& [key, list] : *rewards) {
            // Splits the key at each bar and keeps empty parts: "A|B|C" gives three parts, "A||C"
            // also three with an empty middle, and a key without a bar gives one.
            std::vector<std::string> parts;
            std::size_t from = 0;
            while (true) {
                const std::size_t bar = key.find('|', from);
                parts.push_back(key.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
                if (bar == std::string::npos) break;
                from = bar + 1;
            }
            // Exactly three parts are required, so a further bar inside the last part disqualifies
            // the key.
            if (parts.size() != 3 || parts[0] != device || parts[1] != install) continue;
            const std::string claim = device + "|" + install + "|" + parts[2];
            // A gift already claimed is passed over, not the end of the search: a later entry for
            // the same installation can still be found.
            if (storage.HasKey(claim)) continue;
            return Gift{claim, list};
        }
    } catch (const std::exception& error) {
        Debugger::LogWarning(std::string("RemoteConfig: the gifts cannot be checked (") + error.what() + ")");
    }
    return std::nullopt;
}

// On a device with the panel enabled and the trigger on, "Shop" is first asked for as "Shop_dev",
// and the plain key serves only if that is empty. A "_dev" text can thus replace a value but
// cannot blank it.
std::string RemoteConfig::GetValue(std::string_view key) {
    engine::sdk::IRemoteConfig& service = Service();
    if (Panel().Enabled() && Panel().EntryTrigger()) {
        std::string dev = service.GetValue(std::string(key) + "_dev");
        if (!dev.empty()) return dev;
    }
    return service.GetValue(key);
}

// Null goes back to the engine's service. Tables parsed already are not touched; they change with
// the next GetRemoteData.
void RemoteConfig::SetService(engine::sdk::IRemoteConfig* service) {
    State().service = service;
}

void RemoteConfig::GetRemoteData() {
    Holders& h = State();
    ReadTesters();
    h.gameConfig = ParseBlob<IntMap>("GameConfig", Config::GameConfig1());
    h.boosterCounts = ParseBlob<IntMap>("BoosterCountsPerPurchase", Config::BoosterCountsPerPurchase1());
    h.boosterPrices = ParseBlob<IntMap>("BoosterPrices", Config::BoosterPrices1());
    // The remote key carries the suffix "New", while the holder and the built-in table go without
    // it; the key has to match the one registered for the default.
    h.initialData = ParseBlob<IntMap>("InitialDataNew", Config::InitialData1());
    h.keepPlaying = ParseBlob<std::vector<int>>("KeepPlaying", Config::KeepPlaying1());
    h.mistakes = ParseBlob<IntMap>("Mistakes", Config::Mistakes1());
    h.bundlesNew = ParseBlob<std::map<std::string, BundleJsonData>>("BundlesNew", Config::BundlesNew1());
    h.ui = ParseBlob<IntMap>("UI", Config::UI1());
    h.chapterBundlesNew = ParseBlob<std::map<std::string, ChapterBundleJsonData>>(
        "ChapterBundlesNew", Config::ChapterBundlesNew1());
    h.dailyChapterBundles =
        ParseBlob<std::vector<std::string>>("DailyChapterBundles", Config::DailyChapterBundles1());
    h.chapterRules = ParseBlob<std::map<int, std::string>>("ChapterRules", Config::ChapterRules1());
    h.products = ParseBlob<OrderedMap<IAPProductJsonData>>("Products", Config::Products1());
    h.shop = ParseBlob<ShopJsonData>("Shop", Config::Shop1());
    // "Rules" has no built-in table, so it cannot go through ParseBlob; a missing or unreadable
    // text gives an empty document instead.
    try {
        const std::string rules = GetValue("Rules");
        h.rules = std::make_shared<JsonEditableData>(Document(rules));
        // The second parse serves only to learn the kind of the root for the warning. An empty
        // text is the normal case of having no rules and is not reported.
        if (!rules.empty() && framework::JsonConverter::From(rules).Kind() != framework::JsonKind::Map)
            Debugger::LogWarning("RemoteConfig: \"Rules\" is not an object; no rule is set");
    } catch (const std::exception& error) {
        Debugger::LogWarning(std::string("RemoteConfig: \"Rules\" is not valid (") + error.what() +
                             "); no rule is set");
        // Also replaces rules left from an earlier load, so the holder ends up neither null nor
        // outdated.
        h.rules = std::make_shared<JsonEditableData>();
    }
    // These two tables are shared with Config when no remote text replaces them, which saves a
    // copy.
    h.groups = ParseShared<GroupTable>("Groups", Config::SharedGroups1());
    h.groupIds = ParseShared<GroupTitles>("GroupIDs", Config::SharedGroupIDs1());
    h.rewards = ParseBlob<GiftTable>("Rewards", GiftsOf(Config::Rewards1()));
    h.experiments = ParseBlob<std::map<std::string, std::string>>("Experiments", Config::Experiments1());

    // These steps come after the blobs because PrepareLevels takes its page sizes from the
    // GameConfig holder filled above.
    Step("PrepareUser", &PrepareUser);
    Step("PrepareStores", &PrepareStores);
    Step("PrepareEvents", &PrepareEvents);
    Step("PrepareLevels", &PrepareLevels);
}

// Passes the user record text from the device store to the manager. A missing manager is reported
// as an exception, which Step turns into a warning when GetRemoteData makes the call.
void RemoteConfig::PrepareUser() {
    UserManager* manager = UserManager::Instance();
    if (!manager) throw std::runtime_error("there is no UserManager");
    manager->Init(DeviceStore::Keys().GetString(UserManager::UserKey));
}

void RemoteConfig::PrepareStores() {
    const std::string text = GetValue("Stores");
    if (text.empty()) {
        // Null tells readers that no store document is configured, as opposed to a document
        // without offers.
        State().stores.reset();
        return;
    }
    auto result = std::make_shared<JsonEditableData>(text);
    // Offers are keyed by day in this format, and the day comes from TimerController, not directly
    // from the system clock. The choice is made once per call and is not renewed when the day
    // changes.
    const std::string today = engine::DateTimeFormat::Format(TimerController::Now(), "yyyy-MM-dd");
    const JsonValue* offers = result->BaseData()->Find("Offers");
    const auto* offersMap = offers ? offers->GetIf<std::shared_ptr<JsonMap>>() : nullptr;
    if (!offersMap) {
        Debugger::LogWarning(
            "RemoteConfig: \"Stores\" has no \"Offers\" object; the store has no offers today");
    } else {
        const JsonValue* chosen = (*offersMap)->Find(today);
        // A dated entry beats "Default", which serves the days without one; if both are absent,
        // the offers become an empty value.
        if (!chosen) chosen = (*offersMap)->Find("Default");
        result->Add("Offers", chosen ? *chosen : JsonValue());
    }
    // Stored last, so a text that fails to parse throws before this point and the earlier document
    // stays.
    State().stores = std::move(result);
}

namespace {

// An events blob that is no JSON object holds no event; it says so once.
JsonEditableData EventsBlob(const char* key) {
    const std::string text = RemoteConfig::GetValue(key);
    if (text.empty()) return JsonEditableData();
    const JsonValue read = framework::JsonConverter::From(text);
    if (const auto* map = read.GetIf<std::shared_ptr<JsonMap>>()) return JsonEditableData(framework::JsonData(*map));
    Debugger::LogWarning(std::string("RemoteConfig: \"") + key + "\" is not an object; it holds no event");
    return JsonEditableData();
}

}  // namespace

// The settings decide what is scheduled: an event without an "EventsSettings" entry stays in the
// events document but gets no schedule, and a settings entry without an event is skipped silently.
// An event that fails its checks is logged and costs only itself.
void RemoteConfig::PrepareEvents() {
    const JsonEditableData settings = EventsBlob("EventsSettings");
    JsonEditableData events = EventsBlob("Events");
    JsonEditableData schedule;
    JsonEditableData eventData;
    const bool tester = User::IsTester();
    std::vector<std::string> dropped;
    for (const auto& [name, value] : *settings.BaseData()) {
        const JsonValue* event = events.BaseData()->Find(name);
        if (!event) continue;
        try {
            PrepareEvent(name, value, *event, tester, schedule, eventData);
        } catch (const std::exception& error) {
            Debugger::LogWarning("RemoteConfig: the event \"" + name + "\" is left out (" + error.what() +
                                 ")");
            dropped.push_back(name);
        }
    }
    // Rejected events are taken out of the document too, so PlayerData does not receive an event
    // that was meant to run but has no schedule. Test events skipped for ordinary players are not
    // among them and stay in.
    for (const std::string& name : dropped) events.Remove(name);
    PlayerData::Events().Initialize(std::move(schedule), std::move(eventData), std::move(events));
}

// Builds the catalogue from numbered pages and, if anything about them fails, from the single
// "Levels" blob. The pages are gathered in a local object and published only when complete, so a
// bad page cannot leave a half-filled catalogue behind.
void RemoteConfig::PrepareLevels() {
    auto levels = std::make_shared<LevelsData>();
    // Tells a configuration that simply does not use pages, which is logged as plain information,
    // from pages that are broken, which is a warning.
    bool noMeta = false;
    try {
        const std::string meta = GetValue("LevelsMeta");
        if (meta.empty()) {
            noMeta = true;
            throw std::runtime_error("there is no \"LevelsMeta\"");
        }
        levels->Meta = engine::Json::Read<LevelMetaData>(meta);
        const auto gameConfig = GameConfig();
        if (!gameConfig) throw std::runtime_error("there is no \"GameConfig\"");
        // Asks the holder directly, not GetGameConfig: a key missing there takes the number
        // written below, without consulting the built-in table or throwing.
        const auto distanceFound = gameConfig->find("level_distance");
        const auto maxFound = gameConfig->find("level_max");
        // 64-bit arithmetic, because both settings may be near the limit of int and "first +
        // distance" would overflow there.
        std::int64_t distance = distanceFound != gameConfig->end() ? distanceFound->second : 500;
        const std::int64_t max = maxFound != gameConfig->end() ? maxFound->second : 2500;
        // A zero or negative step would never carry the loop past "level_max".
        if (distance <= 0) {
            Debugger::LogWarning("RemoteConfig: \"level_distance\" " + std::to_string(distance) +
                                 " is not positive; pages of 500 levels are read");
            distance = 500;
        }
        int pages = 0;
        // With distance 500 and max 2500, first runs through 1, 501, 1001, 1501 and 2001, so the
        // keys go from "Levels_1_500" to "Levels_2001_2500". A max of 2501 would add
        // "Levels_2501_3000": the last page is named by its full width.
        for (std::int64_t first = 1; first <= max; first += distance) {
            // Bounds the number of lookups when a tiny distance meets a huge maximum. Reaching the
            // cap is not a failure: the levels read so far are still published.
            if (++pages > MaxLevelPages) {
                Debugger::LogWarning("RemoteConfig: more than " + std::to_string(MaxLevelPages) +
                                     " level pages; the rest are not read");
                break;
            }
            const std::string key =
                "Levels_" + std::to_string(first) + "_" + std::to_string(first + distance - 1);
            const std::string text = GetValue(key);
            // A page without text is a gap in the catalogue, not an error, and later pages are
            // still tried.
            if (text.empty()) continue;
            for (auto& [number, level] : engine::Json::Read<std::map<std::string, LevelJsonData>>(text)) {
                // emplace keeps the first level of a number and reports the clash. The exception
                // then discards the pages altogether, since nothing says which of the two levels
                // is meant.
                if (!levels->Levels.emplace(number, std::move(level)).second)
                    throw std::runtime_error("level " + number + " is in two pages");
            }
        }
        State().levels = std::move(levels);
    } catch (const std::exception& error) {
        const std::string why = std::string("RemoteConfig: the level pages are not read (") + error.what() +
                                "); the catalogue comes from \"Levels\"";
        noMeta ? Debugger::Log(why) : Debugger::LogWarning(why);
        const std::string text = GetValue("Levels");
        // Checked here, ahead of ParseBlob, so that the large built-in catalogue is shared;
        // ParseBlob would copy it.
        if (text.empty() || text == Config::DefaultText("Levels")) {
            State().levels = Config::SharedLevels1();
        } else {
            // Only a text that differs from the default gets here. If it turns out not to be
            // valid, ParseBlob supplies a copy of the built-in catalogue, so the holder is filled
            // either way.
            State().levels = ParseBlob<LevelsData>("Levels", Config::Levels1());
        }
    }
}

}  // namespace game
