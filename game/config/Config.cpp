/*
 * Holds the game's built-in configuration defaults and hands them out by reference or shared
 * pointer. Values written in code exist from the first Get; the tables kept in streaming-asset
 * files follow on the first WithFiles, which also builds the list of default texts.
 * ReadCatalogueAhead may start the levels, groups and titles on a worker before that, and
 * WithFiles then collects the result or reads the files itself. The state sits in one Holder, so a
 * reset drops all of it together.
 */
#include "game/config/Config.h"

#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/files/FileNotFound.h"
#include "engine/files/Paths.h"
#include "engine/json/Json.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "framework/io/FileSystem.h"
#include "game/config/CatalogueFiles.h"
#include "game/config/CatalogueReader.h"
#include "game/theme/ThemeManager.h"

namespace game {
namespace {

using framework::Debugger;

// The game's tuning values. The last eight have no value in older deployments' remote
// configuration either, so the game ships its own.
Config::IntMap MakeGameConfig() {
    // ReadFiles serializes this map as the "GameConfig" text, so a key added here appears in the
    // typed table and in the text alike.
    return {
        {"next_life_seconds", 1800},
        {"end_of_game_coin", 10},
        {"get2x_start_level", 2},
        {"goto_menu_level", 5},
        {"interstitial_freq", 60},
        {"daily_unlock_level", 15},
        {"hint_unlock_level", 5},
        {"connect_unlock_level", 10},
        {"store_tutorial_level", 14},
        {"pass_unlock_level", 13},
        {"show_wrong_word_level", 9},
        {"is_exception_handler", 0},
        {"show_interstitial_end_game", 1},
        {"show_interstitial_level", 5},
        {"level_distance", 500},
        {"level_max", 2500},
        // After the three counted boosters and the store tutorial.
        {"magnifier_unlock_level", 20},
        // One point per won level: five wins charge the Magnifier.
        {"magnifier_required_points", 5},
        {"show_interstitial_during_game_v2", 1},
        {"show_interstitial_start_game_v2", 1},
        {"interstitial_freq_ingame", 120},
        {"interstitial_freq_menu", 90},
        {"ingame_max_interstitial_count", 1},
        {"show_interstitial_level_in_game", 10},
    };
}

// The parameter takes only arrays declared with exactly 20 entries, which is why 40 slots are
// reserved: index 20 repeats index 0, and index 39 repeats index 19.
std::vector<std::string> Palette(const char* const (&distinct)[20]) {
    std::vector<std::string> colors;
    colors.reserve(40);
    for (int round = 0; round < 2; ++round) {
        for (const char* color : distinct) colors.emplace_back(color);
    }
    return colors;
}

// An entry left out of the list would still compile, as a null pointer, and Palette must not build
// a string from one.
constexpr const char* LightColors[20] = {
    "#ffe2c0", "#edfcb9", "#bfbfff", "#fbcadd", "#b2fbd3", "#dec9ff", "#97ed97",
    "#b0f0fe", "#cbffae", "#fea6ec", "#ffc392", "#f9cece", "#fff5ad", "#aed1ff",
    "#97ed97", "#b8d4e7", "#94f2ec", "#ffaeae", "#e1b6ff", "#a1e0c3",
};
constexpr const char* DarkPalette[20] = {
    "#fffd68", "#ff8e3c", "#f7c0c0", "#a3fec2", "#fd7d9b", "#86ff42", "#ff8bf5",
    "#1bdb83", "#4dfffd", "#ff4b91", "#a7c3ff", "#ffbc7b", "#c77eff", "#0caf97",
    "#ffd93d", "#d65db1", "#6aba46", "#f6d2ff", "#ff5d5d", "#14a8fd",
};

// Members with values here are complete once the struct is built; the empty tables, apart from
// rewards, are filled by ReadFiles. The accessors return references into this object, so they last
// only as long as it does.
struct Defaults {
    Config::IntMap gameConfig = MakeGameConfig();
    Config::IntMap initialData{{"coin", 5}, {"hint", 3}, {"connect", 3}, {"pass", 1}, {"max_life", 3}};
    Config::IntMap boosterPrices{{"hint", 285}, {"connect", 225}, {"pass", 500},
                                 {"life", 250}, {"daily", 200},   {"show_wrong_word", 100}};
    Config::IntMap boosterCounts{{"hint", 3}, {"connect", 3}, {"pass", 2}};
    std::vector<int> keepPlaying{250, 450, 650, 850};
    Config::IntMap mistakes{{"default", 5},
                            {"keep_playing", 3},
                            {"keep_playing_rewarded", 1},
                            {"keep_playing_rewarded_limit", 3}};
    Config::IntMap ui{{"wordWSpacing", 15}, {"wordHSpacing", 15}};
    std::vector<std::string> dailyChapterBundles{"dailyChapterBundle1", "dailyChapterBundle2",
                                                 "dailyChapterBundle3"};
    std::map<int, std::string> chapterRules{
        {0, "defaultChapterBundle"}, {28, "chapterBundle"}, {56, "chapterBundle2"}};
    // No file fills this table: it stays empty, and the "Rewards" text is written from it as it
    // stands.
    OrderedMap<std::vector<RawJson>> rewards;
    std::map<std::string, std::string> experiments{{"Variant", ""}, {"TestName", ""}};
    std::map<std::string, BundleJsonData> bundlesNew;
    ShopJsonData shop;
    OrderedMap<IAPProductJsonData> products;
    std::map<std::string, ChapterBundleJsonData> chapterBundlesNew;
    // Shared with the remote configuration's holders rather than copied: they grow with the pool.
    std::shared_ptr<const std::map<std::string, std::vector<std::string>>> groups =
        std::make_shared<const std::map<std::string, std::vector<std::string>>>();
    std::shared_ptr<const std::map<std::string, std::string>> groupIds =
        std::make_shared<const std::map<std::string, std::string>>();
    // Starts as an empty catalogue and not as a null pointer, so that it can be dereferenced
    // without a check.
    std::shared_ptr<const LevelsData> levels = std::make_shared<const LevelsData>();
    OrderedMap<std::vector<std::string>> notificationTexts{
        {"en-daily",
         {"🧠New Day, New Challenge!",
          "Today’s daily challenge is here! Solve it now and claim your rewards! 🎁"}},
        {"tr-daily",
         {"🧠Yeni Gün, Yeni Görev!", "Günün günlük görevi hazır! Hemen çöz ve ödüllerini kap! 🎁"}},
        {"es-daily",
         {"🧠¡Nuevo Día, Nuevo Desafío!",
          "¡El desafío diario de hoy está aquí! ¡Resuélvelo ahora y reclama tus recompensas! 🎁"}},
        {"pt-daily",
         {"🧠Novo Dia, Novo Desafio!",
          "O desafio diário de hoje chegou! Resolva agora e ganhe suas recompensas!"}},
        {"en-life",
         {"💖Full Lives, Full Fun!",
          "You’re all set to play! Take on the next level and let the fun begin! 🎉"}},
        {"tr-life", {"💖Canlar Full!", "Oynamaya hazırsın! Bir sonraki seviyeye geç ve eğlence başlasın! 🎉"}},
        {"pt-life",
         {"💖Vidas Cheias, Diversão Garantida!",
          "Você está pronto! Passe para o próximo nível e comece a diversão! 🎉"}},
        {"es-life",
         {"💖¡Vidas Completas, Diversión Garantizada!",
          "¡Estás listo! ¡Pasa al siguiente nivel y que comience la diversión! 🎉"}},
    };
    std::vector<std::string> colors = Palette(LightColors);
    std::vector<std::string> darkColors = Palette(DarkPalette);
    // Pairs of configuration key and default text, in the order ReadFiles lists them.
    std::vector<std::pair<std::string, std::string>> texts;
};

// Reads one default file into its member; the raw text is kept for registration only once it
// parsed. Every failure leaves the member empty with one warning.
// The large catalogue files take the direct path when their text has its plain shape.
template <class T>
T ReadDefaults(std::string_view raw) {
    // Tested at compile time: the levels, groups and titles have a TryRead overload and try it
    // first, while for other types this block drops out and only the general reader remains.
    if constexpr (requires(T& table) { CatalogueReader::TryRead(raw, table); }) {
        // A table of its own, because a declined read leaves it half-filled; it is thrown away and
        // the general reader starts from nothing.
        T table;
        if (CatalogueReader::TryRead(raw, table)) return table;
    }
    return engine::Json::Read<T>(raw);
}

// Returns the raw text and fills the table as a pair: either both come from the file, or the text
// is empty. The returns before parsing do not touch the table, so callers have to pass an empty
// one.
template <class T>
std::string LoadFile(std::string_view file, T& into) {
    const std::string path = (engine::Paths::StreamingAssetsPath() / file).string();
    std::string raw;
    try {
        raw = framework::FileSystem::ReadAllText(path);
    } catch (const engine::FileNotFound&) {
        Debugger::LogWarning("Config: " + std::string(file) +
                             " is missing from the streaming assets; its built-in default stays empty");
        return {};
    } catch (const std::exception& error) {
        Debugger::LogWarning("Config: " + std::string(file) + " cannot be read (" + error.what() +
                             "); its built-in default stays empty");
        return {};
    }
    // Tested before parsing, so that the warning names the cause and does not carry a parser's
    // message.
    if (raw.empty()) {
        Debugger::LogWarning("Config: " + std::string(file) + " is empty; its built-in default stays empty");
        return {};
    }
    try {
        into = ReadDefaults<T>(raw);
    } catch (const std::exception& error) {
        // Keeps the pair rule whatever the table held on entry: an empty text goes with an empty
        // table.
        into = T{};
        Debugger::LogWarning("Config: " + std::string(file) + " does not hold its defaults (" + error.what() +
                             "); its built-in default stays empty");
        return {};
    }
    return raw;
}

// A file the reading ahead took, or the file read now.
template <class T>
std::string TakeFile(std::string_view file, CatalogueFiles::File<T>* ahead, T& into) {
    // A null pointer means there is no usable worker result, and taken is false when the worker
    // declined this one file. Either way the file is read here, with its warnings, so one declined
    // file does not cost the other two their head start.
    if (!ahead || !ahead->taken) return LoadFile(file, into);
    // Moved because the tables can be large; the worker's result is used once and dropped after
    // ReadFiles.
    into = std::move(ahead->table);
    return std::move(ahead->raw);
}

// Writing the text from the typed default itself keeps the two from drifting apart when a value
// changes.
template <class T>
std::string Literal(const T& value) {
    return engine::Json::Write(value);
}

// Loads each file into its member, keeps the raw text beside it and lists the texts at the end. A
// file that fails still gets its key, with an empty text, so the list has 18 entries in every
// case.
void ReadFiles(Defaults* d, CatalogueFiles* ahead) {
    std::string bundlesNew = LoadFile(Config::BundlesNewFile, d->bundlesNew);
    std::string shop = LoadFile(Config::ShopFile, d->shop);
    std::string products = LoadFile(Config::ProductsFile, d->products);
    std::string chapterBundles = LoadFile(Config::ChapterBundlesNewFile, d->chapterBundlesNew);
    // Filled as a plain local first, since the member points to a const table and cannot be
    // written through. The finished table is then moved into the shared one without a copy.
    std::map<std::string, std::vector<std::string>> groupTable;
    std::string groups = TakeFile(Config::GroupsFile, ahead ? &ahead->groups : nullptr, groupTable);
    d->groups = std::make_shared<const std::map<std::string, std::vector<std::string>>>(std::move(groupTable));
    std::map<std::string, std::string> titleTable;
    std::string groupIds = TakeFile(Config::GroupIDsFile, ahead ? &ahead->groupIds : nullptr, titleTable);
    d->groupIds = std::make_shared<const std::map<std::string, std::string>>(std::move(titleTable));
    LevelsData catalogue;
    std::string levels = TakeFile(Config::LevelsFile, ahead ? &ahead->levels : nullptr, catalogue);
    d->levels = std::make_shared<const LevelsData>(std::move(catalogue));
    // Tables from files keep their text exactly as read; those written in code are serialized
    // here. The notification texts and the color palettes are not in this list.
    d->texts = {
        {"GameConfig", Literal(d->gameConfig)},
        {"BoosterCountsPerPurchase", Literal(d->boosterCounts)},
        {"BoosterPrices", Literal(d->boosterPrices)},
        {"InitialDataNew", Literal(d->initialData)},
        {"KeepPlaying", Literal(d->keepPlaying)},
        {"Mistakes", Literal(d->mistakes)},
        {"BundlesNew", std::move(bundlesNew)},
        {"UI", Literal(d->ui)},
        {"DailyChapterBundles", Literal(d->dailyChapterBundles)},
        {"ChapterRules", Literal(d->chapterRules)},
        {"ChapterBundlesNew", std::move(chapterBundles)},
        {"Products", std::move(products)},
        {"Shop", std::move(shop)},
        {"Groups", std::move(groups)},
        {"GroupIDs", std::move(groupIds)},
        {"Levels", std::move(levels)},
        {"Rewards", Literal(d->rewards)},
        {"Experiments", Literal(d->experiments)},
    };
}

// The flag and the defaults belong together: filesRead left true beside newly built Defaults would
// make WithFiles return empty tables.
struct Holder {
    std::unique_ptr<Defaults> defaults;
    // The members from files and the registered texts come with the first use of one of them:
    // the palettes and tables of the first screen do not wait for the catalogue.
    bool filesRead = false;
    // Waited for by that use, or by a reset: the worker never outlives its holder.
    std::future<CatalogueFiles> ahead;
};

Holder& State() {
    static framework::ResettableStatic<Holder> holder;
    return holder.Get();
}

// Builds the values written in code on first use and touches no file, so reading a price or a
// palette costs no disk access. The check and the creation take no lock, so calls have to come
// from one thread at a time.
const Defaults& Get() {
    Holder& h = State();
    if (!h.defaults) h.defaults = std::make_unique<Defaults>();
    return *h.defaults;
}

const Defaults& WithFiles() {
    // Called for its effect: it makes sure the defaults exist before they are dereferenced below.
    Get();
    Holder& h = State();
    if (h.filesRead) return *h.defaults;
    std::optional<CatalogueFiles> ahead;
    if (h.ahead.valid()) {
        // Blocks until the worker has finished and leaves the future invalid, so the result can be
        // taken only once.
        ahead = h.ahead.get();
        // The folder changed since (tests point it elsewhere): the files are read again.
        if (ahead->folder != engine::Paths::StreamingAssetsPath()) ahead.reset();
    }
    // Set before the read, so that a call arriving here during it would return at once and not
    // begin a second one. A file that failed is not tried again by later calls.
    h.filesRead = true;
    // The optional has to live until this returns, because ReadFiles moves the tables and texts
    // out of it.
    ReadFiles(h.defaults.get(), ahead ? &*ahead : nullptr);
    return *h.defaults;
}

}  // namespace

// Optional: without it the first WithFiles reads everything. A repeated call does nothing, and
// must not, since assigning over a running std::async future would block until its worker ended.
void Config::ReadCatalogueAhead() {
    Holder& h = State();
    if (h.filesRead || h.ahead.valid()) return;
    try {
        // The folder is looked up here, on the calling thread, and copied into the task. The async
        // policy is stated because the default one may put the work off until get, which would
        // gain nothing.
        h.ahead = std::async(std::launch::async, CatalogueFiles::Read, engine::Paths::StreamingAssetsPath());
    } catch (const std::system_error&) {
        // No thread to spare: the first use reads the files itself.
    }
}

const Config::IntMap& Config::GameConfig1() {
    return Get().gameConfig;
}
const Config::IntMap& Config::InitialData1() {
    return Get().initialData;
}
const Config::IntMap& Config::BoosterPrices1() {
    return Get().boosterPrices;
}
const Config::IntMap& Config::BoosterCountsPerPurchase1() {
    return Get().boosterCounts;
}
const std::vector<int>& Config::KeepPlaying1() {
    return Get().keepPlaying;
}
const Config::IntMap& Config::Mistakes1() {
    return Get().mistakes;
}
const Config::IntMap& Config::UI1() {
    return Get().ui;
}
const std::vector<std::string>& Config::DailyChapterBundles1() {
    return Get().dailyChapterBundles;
}
const std::map<int, std::string>& Config::ChapterRules1() {
    return Get().chapterRules;
}
const OrderedMap<std::vector<RawJson>>& Config::Rewards1() {
    return Get().rewards;
}
const std::map<std::string, std::string>& Config::Experiments1() {
    return Get().experiments;
}
// From here to SharedLevels1 the accessors go through WithFiles, so the first call among them may
// wait for the worker or read files, and later ones return at once.
const std::map<std::string, BundleJsonData>& Config::BundlesNew1() {
    return WithFiles().bundlesNew;
}
const ShopJsonData& Config::Shop1() {
    return WithFiles().shop;
}
const OrderedMap<IAPProductJsonData>& Config::Products1() {
    return WithFiles().products;
}
const std::map<std::string, ChapterBundleJsonData>& Config::ChapterBundlesNew1() {
    return WithFiles().chapterBundlesNew;
}
const std::map<std::string, std::vector<std::string>>& Config::Groups1() {
    return *WithFiles().groups;
}
const std::map<std::string, std::string>& Config::GroupIDs1() {
    return *WithFiles().groupIds;
}
// The caller shares ownership, so this table outlives a reset, while a reference from Groups1 is
// good only as long as something still holds the table.
std::shared_ptr<const std::map<std::string, std::vector<std::string>>> Config::SharedGroups1() {
    return WithFiles().groups;
}
std::shared_ptr<const std::map<std::string, std::string>> Config::SharedGroupIDs1() {
    return WithFiles().groupIds;
}
const LevelsData& Config::Levels1() {
    return *WithFiles().levels;
}
std::shared_ptr<const LevelsData> Config::SharedLevels1() {
    return WithFiles().levels;
}
const OrderedMap<std::vector<std::string>>& Config::NotificationTexts() {
    return Get().notificationTexts;
}
const std::vector<std::string>& Config::Colors() {
    return Get().colors;
}
const std::vector<std::string>& Config::DarkColors() {
    return Get().darkColors;
}
// The theme is asked on each call. A caller that keeps the reference stays with the old palette
// after a theme change, so it has to ask again.
const std::vector<std::string>& Config::GetColors() {
    return ThemeManager::Current() == ThemeMode::Dark ? DarkColors() : Colors();
}

// Goes through the files even for texts written from code, because the list is built in one step
// after they are read.
const std::vector<std::pair<std::string, std::string>>& Config::DefaultTexts() {
    return WithFiles().texts;
}

// Searches the short list from the front. An unknown key and a file that failed to load both give
// an empty text, so the result alone does not tell them apart.
const std::string& Config::DefaultText(std::string_view key) {
    // Static because the function returns a reference, which must stay valid after the call when
    // no key matched.
    static const std::string none;
    for (const auto& [name, text] : WithFiles().texts) {
        if (name == key) return text;
    }
    return none;
}

}  // namespace game
