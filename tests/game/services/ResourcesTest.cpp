/*
 * Tests the download, loading and lookup of data assets, looks and the chest atlas against a small
 * bundles folder written for each test. A test gives the manager its references, runs the static
 * Prepare to its end and then asks the static getters. Prepare first downloads the references and
 * then loads them, and the two steps fail separately. What happened in between is read from the
 * recorded bundle calls and the log. References have to be set before Prepare, and changed bundle
 * settings need Reconfigure to take effect.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServicesFixture.h"
#include "engine/device/Reachability.h"
#include "engine/sdk/bundles/AssetBundles.h"
#include "game/services/resources/ResourcesManager.h"

namespace game::testing {
namespace {

using engine::sdk::AssetHandle;
using ResultData = ResourcesManager::ResultData;

// A bundles folder of our own: three data assets of two look tables, a look asset and a chest atlas.
class ResourcesTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        const auto folder = data->path / "bundles";
        // The catalog ties an asset key to its bundle and file, and gives each bundle a size for
        // the download progress. "Data/Missing", "Looks/summer" and "Looks/streak" are not listed:
        // the first serves as the invalid key, and the other two appear just as values inside the
        // tables.
        Write(folder / "catalog.json", R"({
            "bundles": {"offers": {"size": 1000}, "events": {"size": 1000}, "offers2": {"size": 1000},
                        "looks": {"size": 500}, "chests": {"size": 4000}, "broken": {"size": 100}},
            "assets": {
                "Data/Offers": {"bundle": "offers", "type": "data", "file": "offers/table.json"},
                "Data/Events": {"bundle": "events", "type": "data", "file": "events/table.json"},
                "Data/OffersAgain": {"bundle": "offers2", "type": "data", "file": "offers2/table.json"},
                "Data/Untyped": {"bundle": "broken", "type": "data", "file": "broken/untyped.json"},
                "Data/BadEvents": {"bundle": "broken", "type": "data", "file": "broken/events.json"},
                "Data/Spring": {"bundle": "broken", "type": "data", "file": "broken/spring.json"},
                "Looks/spring": {"bundle": "looks", "type": "data", "file": "looks/spring.json"},
                "Chests/Atlas": {"bundle": "chests", "type": "atlas", "file": "chests/atlas.json"}
            }})");
        Write(folder / "offers/table.json",
              R"({"type": "OfferVisualDataAssetReferences", "references": {"spring": "Looks/spring"}})");
        Write(folder / "offers2/table.json",
              R"({"type": "OfferVisualDataAssetReferences", "references": {"summer": "Looks/summer"}})");
        Write(folder / "events/table.json",
              R"({"type": "EventVisualDataAssetReferences", "references": {"streak": "Looks/streak"}})");
        // Valid JSON without a type, so the loader cannot tell which reader it belongs to.
        Write(folder / "broken/untyped.json", R"({"references": {}})");
        // The type is a known one, but "references" is a number where the reader needs an object.
        // This asset fails in its reader and not for want of a type.
        Write(folder / "broken/events.json",
              R"({"type": "EventVisualDataAssetReferences", "references": 3})");
        Write(folder / "broken/spring.json", R"({"type": "SpringTable", "flowers": 3})");
        Write(folder / "looks/spring.json", R"({"type": "OfferVisualData", "color": "#8fd694"})");
        Write(folder / "chests/atlas.json", R"({"sprites": {"wooden": "wooden.svg"}})");
        Write(
            folder / "chests/wooden.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#b5835a"/></svg>)");
        sdk.bundles.directory = folder.string();
        // A high speed keeps downloads short, so the tests that measure time see mostly the waits
        // between attempts. The progress test lowers it again.
        sdk.bundles.speed = 1e6;
        Reconfigure();
        manager = engine::GameObject::Create("ResourcesManager")->AddComponent<ResourcesManager>();
    }

    // Creates the parent folders first, because an output stream does not make them. Binary mode
    // writes the text byte for byte on each platform.
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Runs Prepare to its end on 1/60-s frames and gives its result and the seconds it took.
    std::pair<ResultData, double> Prepare() {
        engine::Task<ResultData> task = ResourcesManager::Prepare();
        const double start = engine->RealNow();
        // The loop ends after 3600 frames, one minute of game time, so a Prepare that hangs fails
        // the check below and does not block the run.
        for (int i = 0; i < 3600 && !task.IsDone(); ++i) engine->StepFrames(1);
        EXPECT_TRUE(task.IsDone());
        return {task.Result(), engine->RealNow() - start};
    }
    std::vector<std::string> Requested(const std::string& call) {
        std::vector<std::string> keys;
        // Takes the first key of a call, which is enough where a call asks for one reference at a
        // time.
        for (const auto& record : Calls("bundles", call)) keys.push_back(record["request"]["keys"][0]);
        return keys;
    }
    // Searches the Info lines, since that is the level at which the manager writes its load
    // messages, successes as well as failures.
    bool LoggedError(const std::string& fragment) { return Logged(engine::LogType::Info, fragment); }

    ResourcesManager* manager = nullptr;
};

TEST_F(ResourcesTest, PreparedDataAssetsAreFoundByTheirType) {
    manager->SetDownloadDataReferences({"Data/Offers", "Data/Events"});
    const auto [result, seconds] = Prepare();
    // The text of the exception is read only if the check fails, because gtest evaluates a
    // streamed message in that case alone.
    EXPECT_FALSE(result.HasErrors()) << *result.exception;
    const auto offers = ResourcesManager::GetOfferVisualDataAssetReferences();
    ASSERT_NE(offers, nullptr);
    EXPECT_TRUE(offers->Contains("spring"));
    EXPECT_EQ(offers->GetReference("spring"), "Looks/spring");
    EXPECT_EQ(offers->GetReference("winter"), std::nullopt);
    ASSERT_NE(ResourcesManager::GetEventVisualDataAssetReferences(), nullptr);
    // Comparing the pointers shows that the second call returns the same object and does not read
    // the content again.
    EXPECT_EQ(ResourcesManager::GetOfferVisualDataAssetReferences(), offers) << "read once, then kept";
    EXPECT_TRUE(LoggedError("OfferVisualDataAssetReferences is loaded."));
}

TEST_F(ResourcesTest, AReferenceFailingThreeTimesEndsTheDownloadButEveryOneIsLoaded) {
    // Exactly enough scripted failures to use up the three attempts for the first reference.
    engine->GetSystem<engine::sdk::AssetBundles>().ScriptFailures(3);
    manager->SetDownloadDataReferences({"Data/Offers", "Data/Events"});
    const auto [result, seconds] = Prepare();

    ASSERT_TRUE(result.HasErrors());
    EXPECT_NE(result.exception->find("could not be downloaded"), std::string::npos) << *result.exception;
    EXPECT_EQ(Requested("DownloadDependencies"),
              (std::vector<std::string>{"Data/Offers", "Data/Offers", "Data/Offers"}))
        << "three attempts, and the reference after it is not downloaded";
    // A wait follows the third failure too: three waits of 0.5 s make 1.5 s, where waiting only
    // between attempts would make 1 s. The upper bound leaves half a second for the frames around
    // them.
    EXPECT_GE(seconds, 3 * ResourcesManager::RetryDelaySeconds) << "three 500 ms waits";
    EXPECT_LT(seconds, 3 * ResourcesManager::RetryDelaySeconds + 0.5);
    // The failed download does not stop the loading step, which goes through both references, so
    // both tables are available although the result reports an error.
    EXPECT_EQ(Requested("LoadAsset"), (std::vector<std::string>{"Data/Offers", "Data/Events"}));
    EXPECT_NE(ResourcesManager::GetOfferVisualDataAssetReferences(), nullptr);
    EXPECT_NE(ResourcesManager::GetEventVisualDataAssetReferences(), nullptr);
}

TEST_F(ResourcesTest, TheFirstOfTwoAssetsOfOneTypeStays) {
    manager->SetDownloadDataReferences({"Data/Offers", "Data/OffersAgain"});
    Prepare();
    // Both assets name the same type. The second is refused whole: its "summer" entry is not
    // merged into the first table.
    EXPECT_TRUE(ResourcesManager::GetOfferVisualDataAssetReferences()->Contains("spring"));
    EXPECT_FALSE(ResourcesManager::GetOfferVisualDataAssetReferences()->Contains("summer"));
    EXPECT_TRUE(
        LoggedError("OfferVisualDataAssetReferences is not loaded. Error : a data asset of this type"));
}

TEST_F(ResourcesTest, AKeyHoldingAnotherTypeIsAnInvalidCast) {
    manager->SetDownloadDataReferences({"Data/Offers"});
    Prepare();
    // The key names the offers table, which is loaded, but the caller asks for it as events. Such
    // a mix-up throws, while a type that was not loaded gives null in the check below.
    EXPECT_THROW(ResourcesManager::GetData<EventVisualDataAssetReferences>("OfferVisualDataAssetReferences"),
                 std::bad_cast);
    EXPECT_EQ(ResourcesManager::GetData<EventVisualDataAssetReferences>(), nullptr) << "not loaded at all";
}

TEST_F(ResourcesTest, BadDataAssetsAreLoggedAndLeftOut) {
    manager->SetDownloadDataReferences({"Data/Untyped", "Data/BadEvents", "Data/Missing"});
    const auto [result, seconds] = Prepare();
    EXPECT_TRUE(LoggedError("Data/Untyped is not loaded. Error : the data asset names no \"type\""));
    EXPECT_TRUE(LoggedError("Data/Missing is not loaded. Error : invalid key"));
    // A table that its reader rejects looks to the caller like one that was not loaded: the getter
    // gives null and the reason goes to the log.
    EXPECT_EQ(ResourcesManager::GetEventVisualDataAssetReferences(), nullptr);
    EXPECT_TRUE(LoggedError("EventVisualDataAssetReferences cannot be read"));
}

// A data asset of a later feature, read by a reader that feature registers.
struct SpringTable {
    // Has to equal the "type" text in broken/spring.json, since that text decides which reader
    // gets the asset.
    static constexpr std::string_view TypeName = "SpringTable";
    // Both at() and get<int>() throw when the field is missing or is not a number, so bad content
    // does not turn into a table with 0 flowers.
    static SpringTable FromJson(const nlohmann::json& content) { return {content.at("flowers").get<int>()}; }
    int flowers = 0;
};

TEST_F(ResourcesTest, ATypeLoadsOnlyOnceItsReaderIsRegistered) {
    manager->SetDownloadDataReferences({"Data/Spring", "Data/Offers"});
    Prepare();
    EXPECT_EQ(ResourcesManager::GetData<SpringTable>(), nullptr);
    int lines = 0;
    // The comparison gives 0 or 1, so the sum is the number of lines that mention the asset. One
    // line means the failure is reported a single time.
    for (const auto& line : logs) lines += line.message.find("Data/Spring") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(LoggedError("Data/Spring is not loaded. Error : no reader knows the type \"SpringTable\""));
    EXPECT_NE(ResourcesManager::GetOfferVisualDataAssetReferences(), nullptr) << "the next one still loads";

    auto* later = engine::GameObject::Create("Later")->AddComponent<ResourcesManager>();
    // The reader is registered before Prepare, because an asset whose type has no reader is left
    // out while loading. The first manager keeps its own references, and the static calls below
    // reach this newer one.
    later->RegisterDataReader<SpringTable>();
    later->SetDownloadDataReferences({"Data/Spring"});
    Prepare();
    const auto spring = ResourcesManager::GetData<SpringTable>();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->flowers, 3);
}

TEST_F(ResourcesTest, AnUnknownLookIdGivesTheDefaultHandleWithoutAskingTheBundles) {
    manager->SetDownloadDataReferences({"Data/Offers"});
    Prepare();
    // Counted before the lookups, so that a load caused by an unknown id would show as a
    // difference.
    const std::size_t loads = Requested("LoadAsset").size();

    engine::Task<AssetHandle> unknown = ResourcesManager::GetOfferVisualData("winter");
    // No frame has run since the call, so the task must have finished at once, without waiting for
    // a bundle.
    ASSERT_TRUE(unknown.IsDone());
    EXPECT_FALSE(unknown.Result().IsValid());
    EXPECT_EQ(Requested("LoadAsset").size(), loads);
    engine::Task<AssetHandle> none = ResourcesManager::GetEventVisualData("streak");
    ASSERT_TRUE(none.IsDone());
    EXPECT_FALSE(none.Result().IsValid()) << "no event table was loaded";

    engine::Task<AssetHandle> spring = ResourcesManager::GetOfferVisualData("spring");
    // A known id leads through the table to "Looks/spring", which is really loaded and so needs
    // frames. The loop allows 120 of them, two seconds.
    for (int i = 0; i < 120 && !spring.IsDone(); ++i) engine->StepFrames(1);
    AssetHandle handle = spring.Result();
    ASSERT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.Data()["color"], "#8fd694");
    // Release also resets the handle it is given, so the caller's variable cannot be used for the
    // asset afterwards.
    ResourcesManager::Release(handle);
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(ResourcesTest, TheChestAtlasIsRetriedEveryTenSecondsOfflineUntilItLoads) {
    auto& reachability = engine->GetSystem<engine::device::Reachability>();
    // The network is taken away before Prepare, so the first attempt at the atlas already fails.
    reachability.Force(engine::device::NetworkReachability::None);
    manager->SetChestAtlasReference("Chests/Atlas");
    Prepare();
    engine->StepFrames(5);
    EXPECT_FALSE(ResourcesManager::IsNextChestSpriteAtlasLoaded());
    EXPECT_EQ(ResourcesManager::GetChestSprite("wooden"), nullptr);
    EXPECT_EQ(Requested("LoadAsset").size(), 1u);
    // Five frames are about 0.08 s, so this reaches about 9.9 s, just short of the retry. The next
    // 0.4 s leads to about 10.3 s, past it.
    StepSeconds(9.8);
    EXPECT_EQ(Requested("LoadAsset").size(), 1u) << "not before ten seconds";
    StepSeconds(0.4);
    EXPECT_EQ(Requested("LoadAsset").size(), 2u);
    StepSeconds(10.2);
    EXPECT_EQ(Requested("LoadAsset").size(), 3u);
    EXPECT_TRUE(LoggedError("Failed to load sprite atlas: Chests/Atlas"));

    // A local connection is enough. The retry that was already waiting picks it up, with no new
    // call to the manager.
    reachability.Force(engine::device::NetworkReachability::Local);
    StepSeconds(10.2);
    EXPECT_TRUE(ResourcesManager::IsNextChestSpriteAtlasLoaded());
    EXPECT_NE(ResourcesManager::GetChestSprite("wooden"), nullptr);
    EXPECT_EQ(ResourcesManager::GetChestSprite("golden"), nullptr);
    // Thirty seconds would hold about three more retries, so an unchanged count of four shows that
    // the timer has stopped.
    StepSeconds(30);
    EXPECT_EQ(Requested("LoadAsset").size(), 4u) << "no more tries once loaded";
}

TEST_F(ResourcesTest, TheObserverSeesTheBytesRiseToTheTotal) {
    // Keeps each percentage it is told, so that the whole course of the download can be checked
    // and not just its end.
    struct Observer : IDownloadingProgress {
        void SetProgress(float percent, float downloadBytes, float totalBytes) override {
            percents.push_back(percent);
            last = downloadBytes;
            total = totalBytes;
        }
        std::vector<float> percents;
        float last = 0, total = 0;
    };
    // Much slower than in SetUp, so that the two downloads stretch over many frames and the
    // observer is called more than ten times.
    sdk.bundles.speed = 6000;
    Reconfigure();
    auto observer = std::make_shared<Observer>();
    manager->SetDownloadDataReferences({"Data/Offers", "Data/Events"});
    engine::Task<ResultData> task = ResourcesManager::Prepare(observer);
    for (int i = 0; i < 600 && !task.IsDone(); ++i) engine->StepFrames(1);
    ASSERT_TRUE(task.IsDone());
    // The sum of the two bundles, 1000 + 1000. It covers both references, although they are
    // downloaded one after the other.
    EXPECT_EQ(observer->total, 2000);
    ASSERT_GT(observer->percents.size(), 10u);
    // The first bundle alone makes 50 percent. If the second started again from 0, the values
    // would drop in the middle and the list would not be sorted.
    EXPECT_TRUE(std::is_sorted(observer->percents.begin(), observer->percents.end()));
    EXPECT_GT(observer->percents.back(), 50) << "the second download counts on from the first";
    EXPECT_LE(observer->percents.back(), 100);
}

}  // namespace
}  // namespace game::testing
