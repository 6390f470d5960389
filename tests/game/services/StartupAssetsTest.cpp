/*
 * Runs the game's real start-up over the shipped asset bundles and checks that the data tables,
 * the chest atlas and the looks the tables name can be loaded. Start builds the services and steps
 * the engine until Prepare ends; the chest atlas may arrive later and has its own wait. Tests then
 * read the tables through ResourcesManager and follow their references to atlases and looks. A
 * second, parameterized suite breaks one data asset in a copy of the bundles and expects a single
 * log line and a start-up that otherwise succeeds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/sdk/bundles/AssetBundles.h"
#include "game/services/ServiceObjects.h"
#include "game/services/resources/ResourcesManager.h"
#include "game/services/resources/StartupAssets.h"

namespace game::testing {
namespace {

using engine::sdk::AssetHandle;
using engine::sdk::AssetStatus;
using ResultData = ResourcesManager::ResultData;

// The app's own service set-up over the shipped assets folder, at the stand-in's own pace.
class StartupAssetsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::Paths::SetStreamingAssetsPath(QUADRELLE_SOURCE_ASSETS);
        // Fresh settings drop the short latency that the base fixture set, and Reconfigure then
        // applies them.
        sdk.bundles = engine::sdk::BundleSettings{};
        Reconfigure();
    }

    // Builds the services, runs Prepare to its end on the stepped clock and gives its result.
    ResultData Start() {
        ServiceObjects::Build();
        engine->StepFrames(1);
        engine::Task<ResultData> task = ResourcesManager::Prepare();
        // The limit of 1200 frames turns a task that never ends into a failed check instead of a
        // hung test run.
        for (int i = 0; i < 1200 && !task.IsDone(); ++i) engine->StepFrames(1);
        EXPECT_TRUE(task.IsDone());
        // Result is read only from a finished task; otherwise the caller gets a placeholder with a
        // text of its own.
        return task.IsDone() ? task.Result() : ResultData{"not done"};
    }
    // Gives up quietly after 600 frames, so callers have to check the atlas themselves afterwards.
    void StepUntilTheChestAtlasLoads() {
        for (int i = 0; i < 600 && !ResourcesManager::IsNextChestSpriteAtlasLoaded(); ++i)
            engine->StepFrames(1);
    }
    // Steps until the task is done, and gives its handle.
    AssetHandle Await(engine::Task<AssetHandle> task) {
        for (int i = 0; i < 600 && !task.IsDone(); ++i) engine->StepFrames(1);
        EXPECT_TRUE(task.IsDone());
        // A task that is still pending has failed the check above, and an empty handle lets the
        // caller's status check end the test.
        return task.IsDone() ? task.Result() : AssetHandle();
    }
    // The types of the start-up data assets that are in the table.
    static std::set<std::string> LoadedTypes() {
        // A getter that gives null means that its table did not load, so the set can be compared
        // with AllTypes or with a part of it.
        std::set<std::string> types;
        if (ResourcesManager::GetData<PuzzleAssetReferences>()) types.insert("PuzzleAssetReferences");
        if (ResourcesManager::GetData<ChestVisualDatas>()) types.insert("ChestVisualDatas");
        if (ResourcesManager::GetOfferVisualDataAssetReferences())
            types.insert("OfferVisualDataAssetReferences");
        if (ResourcesManager::GetEventVisualDataAssetReferences())
            types.insert("EventVisualDataAssetReferences");
        return types;
    }
    static const std::set<std::string>& AllTypes() {
        // Built once and shared by reference, so a test that wants to take a type out has to copy
        // the set first.
        static const std::set<std::string> all{"PuzzleAssetReferences", "ChestVisualDatas",
                                               "OfferVisualDataAssetReferences",
                                               "EventVisualDataAssetReferences"};
        return all;
    }
    // Lines of the game (not of the bundle stand-in) that mention the fragment.
    int GameLines(const std::string& fragment) const {
        int count = 0;
        for (const auto& line : logs)
            count += line.message.rfind("asset bundles:", 0) != 0 &&
                     line.message.find(fragment) != std::string::npos;
        return count;
    }
};

TEST_F(StartupAssetsTest, TheShippedStartUpLoadsEveryDataAssetFromOneDownload) {
    const ResultData result = Start();
    // The message is evaluated only when the check fails, that is, when there is an exception text
    // to read.
    EXPECT_FALSE(result.HasErrors()) << *result.exception;
    EXPECT_EQ(LoadedTypes(), AllTypes());
    std::vector<std::string> loaded;
    for (const auto& call : Calls("bundles", "LoadAsset")) loaded.push_back(call["request"]["keys"][0]);
    // This has to end the test on failure, because the next check takes the first four entries and
    // would run past the end of a shorter list. Loads after those four are not compared.
    ASSERT_GE(loaded.size(), StartupAssets::DataReferences().size());
    EXPECT_EQ(std::vector(loaded.begin(), loaded.begin() + 4), StartupAssets::DataReferences())
        << "loaded in the list's order";
    int downloads = 0;
    // An answer of zero bytes does not count as a download: answers of 0, 90000 and 0 bytes would
    // give 1.
    for (const auto& done : Calls("bundles", "Done")) downloads += done["answer"]["bytes"].get<int>() > 0;
    EXPECT_EQ(downloads, 1) << "a new player's start-up data comes in one small bundle";

    const auto puzzles = ResourcesManager::GetData<PuzzleAssetReferences>();
    const std::vector<std::string> months = puzzles->GetKeys();
    // Four years of twelve months, from 2025 to 2028. With the year first and two digits for the
    // month, text order is also date order, which the sorted check relies on.
    ASSERT_EQ(months.size(), 48u);
    EXPECT_EQ(months.front(), "202501");
    EXPECT_EQ(months.back(), "202812");
    EXPECT_TRUE(std::is_sorted(months.begin(), months.end()));
    // The first and the last month stand for the range, which keeps the test from loading 48
    // atlases.
    for (const std::string& month : {months.front(), months.back()}) {
        SCOPED_TRACE(month);
        const PuzzleAssetData* picture = puzzles->GetReference(month);
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->title.empty());
        // The grid must have at least 31 cells: 7 columns by 5 rows give 35 and pass, while 6 by 5
        // give 30 and fail.
        EXPECT_GE(picture->columns * picture->rows, 31);
        AssetHandle atlas = engine->GetSystem<engine::sdk::AssetBundles>().LoadAtlas(picture->reference);
        for (int i = 0; i < 600 && !atlas.IsDone(); ++i) engine->StepFrames(1);
        ASSERT_EQ(atlas.Status(), AssetStatus::Succeeded) << atlas.Error();
        EXPECT_NE(atlas.Atlas()->GetSprite(month), nullptr) << "the month's picture is its atlas's sprite";
        // Pairs with LoadAtlas above, once the sprite is no longer needed.
        atlas.Release();
    }
}

TEST_F(StartupAssetsTest, TheChestAtlasFollowsWithTheSpriteOfEveryChestLook) {
    Start();
    // Start can return while this atlas is still loading, so sprites are asked for only after the
    // wait.
    StepUntilTheChestAtlasLoads();
    ASSERT_TRUE(ResourcesManager::IsNextChestSpriteAtlasLoaded());
    EXPECT_NE(ResourcesManager::GetChestSprite("chest_gold"), nullptr);
    const auto chests = ResourcesManager::GetChestVisualDatas();
    ASSERT_NE(chests, nullptr);
    std::set<std::string> types;
    for (const ChestVisualData& chest : chests->Datas()) {
        // Repeated types collapse in the set, so the final comparison checks which types occur,
        // not how many chests there are.
        types.insert(chest.type);
        EXPECT_FALSE(chest.datas.empty()) << chest.type;
        for (const ChestItemVisualData& look : chest.datas)
            EXPECT_NE(ResourcesManager::GetChestSprite(look.sprite), nullptr) << chest.type << " " << look.id;
    }
    EXPECT_EQ(types, (std::set<std::string>{"daily", "event"}));
}

TEST_F(StartupAssetsTest, EveryLookOfBothTablesLoadsWithItsTemplateNames) {
    Start();
    // One row per look table, so that both run through the same checks; the offer flag picks the
    // getter, and members lists the fields that a look of that table must fill.
    struct Table {
        const char* type;
        std::shared_ptr<const VisualDataAssetReferences> references;
        std::vector<const char*> members;
        bool offer;
    };
    const Table tables[] = {
        {"OfferVisualData",
         ResourcesManager::GetOfferVisualDataAssetReferences(),
         {"item", "button", "data"},
         true},
        {"EventVisualData",
         ResourcesManager::GetEventVisualDataAssetReferences(),
         {"item", "button", "helped"},
         false},
    };
    for (const Table& table : tables) {
        ASSERT_NE(table.references, nullptr) << table.type;
        EXPECT_GT(table.references->Count(), 2u);
        for (const std::string& id : table.references->Ids()) {
            SCOPED_TRACE(id);
            // The id comes from the table itself, so an entry whose reference leads nowhere fails
            // here under its own trace.
            AssetHandle look = Await(table.offer ? ResourcesManager::GetOfferVisualData(id)
                                                 : ResourcesManager::GetEventVisualData(id));
            ASSERT_EQ(look.Status(), AssetStatus::Succeeded) << look.Error();
            // A look without a type gives an empty text here, which fails the comparison instead
            // of throwing.
            EXPECT_EQ(look.Data().value("type", ""), table.type);
            for (const char* member : table.members) {
                // Presence is asserted first because the next line reads the member as text.
                ASSERT_TRUE(look.Data().contains(member)) << member;
                EXPECT_FALSE(look.Data()[member].get<std::string>().empty()) << member;
            }
            // Each look is given back before the next is loaded, so the loop does not pile up
            // handles.
            ResourcesManager::Release(look);
        }
    }
}

// One shipped start-up data asset broken in a copy of the bundles folder: one line says so, and
// start-up goes on with the rest.
struct BrokenAsset {
    const char* name;
    const char* type;                 // the data asset that breaks
    std::optional<std::string> text;  // its file's new text; none removes the file
    // A fragment that must occur in exactly one of the game's log lines.
    const char* logged;
};

// GoogleTest finds this function through the row's namespace and prints the row's name in failure
// output instead of the raw bytes of the struct.
void PrintTo(const BrokenAsset& row, std::ostream* out) {
    *out << row.name;
}

class BrokenStartupAssetTest : public StartupAssetsTest, public ::testing::WithParamInterface<BrokenAsset> {
protected:
    void SetUp() override {
        // The base has to run first: it creates the data folder that receives the copy, and it
        // replaces the bundle settings whole, which would undo the directory set below.
        StartupAssetsTest::SetUp();
        const auto copy = data->path / "bundles";
        // Working on a copy keeps the shipped assets as they are, and the copy goes away with the
        // temporary folder.
        std::filesystem::copy(std::filesystem::path(QUADRELLE_SOURCE_ASSETS) / "bundles", copy,
                              std::filesystem::copy_options::recursive);
        const auto file = copy / "data" / (std::string(GetParam().type) + ".json");
        if (GetParam().text) {
            engine::Files::WriteAllText(file, *GetParam().text);
        } else {
            // Just the file is removed. The rest of the copied folder still refers to it, so the
            // load is tried and fails on reading.
            std::filesystem::remove(file);
        }
        sdk.bundles.directory = copy.string();
        Reconfigure();
    }
};

TEST_P(BrokenStartupAssetTest, IsLoggedOnceAndTheRestLoad) {
    const BrokenAsset& row = GetParam();
    const ResultData result = Start();
    EXPECT_FALSE(result.HasErrors()) << "the download itself went well";
    // Lines are counted, not mentions: the missing file's message names the asset twice and still
    // gives 1.
    EXPECT_EQ(GameLines(std::string("Data/") + row.type), 1) << "one line about the broken asset";
    EXPECT_EQ(GameLines(row.logged), 1);
    std::set<std::string> rest = AllTypes();
    // The set of loaded types must lack the broken one and nothing else, so a failure that spreads
    // to another table shows up here.
    rest.erase(row.type);
    EXPECT_EQ(LoadedTypes(), rest);
    // Two of the rows break the chest table itself, so this also shows that the atlas loads
    // without it.
    StepUntilTheChestAtlasLoads();
    EXPECT_TRUE(ResourcesManager::IsNextChestSpriteAtlasLoaded());
}

// The rows fail at different stages: a file that cannot be read, text that is not JSON, data
// without a type, a type without a reader (the name lacks its final s), and a known type whose
// content has the wrong form. The last argument turns the row's name into the test's name, so
// names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenStartupAssetTest,
    ::testing::Values(
        BrokenAsset{"MissingType", "ChestVisualDatas", R"({"datas": []})",
                    "Data/ChestVisualDatas is not loaded. Error : the data asset names no \"type\""},
        BrokenAsset{
            "UnknownType", "ChestVisualDatas", R"({"type": "ChestVisualData", "datas": []})",
            "Data/ChestVisualDatas is not loaded. Error : no reader knows the type \"ChestVisualData\""},
        BrokenAsset{
            "OldItemsForm", "OfferVisualDataAssetReferences",
            R"({"type": "OfferVisualDataAssetReferences", "_items": {"offer_plain": "Looks/Offers/OfferPopupItem"}})",
            "OfferVisualDataAssetReferences cannot be read (Data/OfferVisualDataAssetReferences). Error : "
            "\"references\" needs an object"},
        BrokenAsset{
            "CataloguedFileAbsent", "PuzzleAssetReferences", std::nullopt,
            "Data/PuzzleAssetReferences is not loaded. Error : the file of \"Data/PuzzleAssetReferences\" "
            "cannot be read"},
        BrokenAsset{"MalformedJson", "EventVisualDataAssetReferences",
                    R"({"type": "EventVisualDataAssetReferences", "references": {)",
                    "Data/EventVisualDataAssetReferences is not loaded. Error : "
                    "\"Data/EventVisualDataAssetReferences\" is not valid JSON"}),
    [](const ::testing::TestParamInfo<BrokenAsset>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
