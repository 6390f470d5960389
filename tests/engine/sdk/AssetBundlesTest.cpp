/*
 * Tests downloading, caching and loading of asset bundles against a small catalogue with a fixed
 * speed and latency. A request returns a handle at once, and stepping the engine moves it to
 * success or failure while it reports bytes and progress. Finished bundles are listed in a cache
 * that survives a restart and lets later requests skip the network. The last test needs no engine
 * and checks how the catalogue parser rejects bad input.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SdkFixture.h"
#include "engine/sdk/bundles/AssetBundles.h"

namespace engine::sdk {
namespace {

// Size of the one bundle behind both the label Puzzles and the key Puzzles/2025-03.
constexpr std::int64_t PuzzleBytes = 614400;

// Runs on a small catalogue of its own beside this file, not on the shipped one.
class AssetBundlesTest : public testing::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // Built from this source file's own path, so the tests do not depend on the working
        // directory.
        settings.bundles.directory = (std::filesystem::path(__FILE__).parent_path() / "bundles").string();
        // Bytes per second. With frames of 1/60 s this moves about 1667 bytes a frame, slow enough
        // to observe partial downloads.
        settings.bundles.speed = 100000;
        settings.bundles.latency = 0.1;
    }
    AssetBundles& Bundles() { return engine->GetSystem<AssetBundles>(); }
    void Start() {
        Bundles().Configure(settings);
        ASSERT_TRUE(Bundles().HasCatalog());
    }
    std::int64_t DownloadSize(std::vector<std::string> keys) {
        // -1 marks "not answered yet", since 0 is a real answer for a bundle that is already
        // cached.
        std::int64_t size = -1;
        Bundles().GetDownloadSize(std::move(keys), [&](std::int64_t s) { size = s; });
        EXPECT_EQ(size, -1) << "answered on a later frame";
        engine->StepFrames(1);
        return size;
    }
    // Steps until done (or a minute of frames), and returns the progress seen.
    std::vector<float> RunToEnd(AssetHandle& handle) {
        std::vector<float> seen;
        handle.OnProgress([&](float p) { seen.push_back(p); });
        // 3600 frames are 60 s at 1/60 s each. The limit stops a stuck request from hanging the
        // test; callers find out by checking the status afterwards.
        for (int i = 0; i < 3600 && !handle.IsDone(); ++i) engine->StepFrames(1);
        return seen;
    }
};

TEST_F(AssetBundlesTest, DownloadReportsProgressEveryFrameAndCachesTheBundle) {
    Start();
    EXPECT_EQ(DownloadSize({"Puzzles"}), PuzzleBytes);
    AssetHandle handle = Bundles().DownloadDependencies("Puzzles");
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AssetStatus::None);
    EXPECT_EQ(handle.TotalBytes(), PuzzleBytes);
    int completed = 0;
    // Registered before any frame is stepped, so the completion cannot be missed.
    handle.OnCompleted([&] { ++completed; });
    const std::vector<float> progress = RunToEnd(handle);

    EXPECT_EQ(handle.Status(), AssetStatus::Succeeded) << handle.Error();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(handle.DownloadedBytes(), PuzzleBytes);
    EXPECT_FLOAT_EQ(handle.PercentComplete(), 1);
    // 6.1 s at 100 kB/s in 1/60-s frames: one report a frame, rising.
    EXPECT_GT(progress.size(), 360u);
    // 614400 / 100000 * 60 is about 369 frames of transfer. Six more reports during the 0.1 s
    // latency would reach 375 and break this bound, so waiting frames must stay silent.
    EXPECT_LT(progress.size(), 372u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Asks by key where the download used the label; both lead to the same bundle, so nothing
    // remains.
    EXPECT_EQ(DownloadSize({"Puzzles/2025-03"}), 0) << "nothing left to download once cached";

    Restart();
    Start();
    EXPECT_TRUE(Bundles().IsCached("puzzles_2025_03")) << "the cache outlives the run";
    // The puzzles bundle is cached and adds nothing, so this is the size of the chest bundle
    // alone.
    EXPECT_EQ(DownloadSize({"Puzzles", "Chests/Visuals"}), 204800);
    // The handle outlived the restart, and releasing it a second time must do no harm.
    handle.Release();
    handle.Release();
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(AssetBundlesTest, DownloadsEndingInOneFrameWriteTheCacheListOnce) {
    Start();
    std::vector<AssetHandle> handles;
    // Five requests for the same uncached bundle, all started before the first frame.
    for (int i = 0; i < 5; ++i) handles.push_back(Bundles().DownloadDependencies("Chests/Visuals"));
    // Running the first handle steps the engine for all five, so the others have ended by the time
    // their turn comes or need just the frames left.
    for (auto& handle : handles) RunToEnd(handle);
    for (auto& handle : handles) EXPECT_EQ(handle.Status(), AssetStatus::Succeeded) << handle.Error();
    EXPECT_EQ(Bundles().CacheWrites(), 1);

    AssetHandle cached = Bundles().DownloadDependencies("Chests/Visuals");
    RunToEnd(cached);
    EXPECT_EQ(cached.Status(), AssetStatus::Succeeded);
    EXPECT_EQ(Bundles().CacheWrites(), 1) << "nothing new to list";
    // A bundle not yet in the list, so the count goes from 1 to 2.
    AssetHandle other = Bundles().DownloadDependencies("Puzzles");
    RunToEnd(other);
    EXPECT_EQ(Bundles().CacheWrites(), 2);

    // Both writes have to be readable after a restart, which shows that the second one kept the
    // first bundle in the list.
    Restart();
    Start();
    EXPECT_TRUE(Bundles().IsCached("chest_visuals"));
    EXPECT_TRUE(Bundles().IsCached("puzzles_2025_03"));
}

TEST_F(AssetBundlesTest, AFailedDownloadReportsItsErrorAndARetrySucceeds) {
    // One failure is allowed for, so the first attempt breaks and the second goes through.
    settings.bundles.failTimes = 1;
    Start();
    AssetHandle first = Bundles().DownloadDependencies("Chests/Visuals");
    RunToEnd(first);
    EXPECT_EQ(first.Status(), AssetStatus::Failed);
    EXPECT_NE(first.Error().find("chest_visuals"), std::string::npos) << first.Error();
    // Half of the 204800 bytes of this bundle. The partial data must not count as cached.
    EXPECT_EQ(first.DownloadedBytes(), 102400) << "it broke halfway";
    EXPECT_FALSE(Bundles().IsCached("chest_visuals"));

    AssetHandle retry = Bundles().DownloadDependencies("Chests/Visuals");
    RunToEnd(retry);
    EXPECT_EQ(retry.Status(), AssetStatus::Succeeded) << retry.Error();
    EXPECT_TRUE(first.IsValid()) << "a failed handle is never released on its own";
}

TEST_F(AssetBundlesTest, RequestsThatFail) {
    struct Row {
        const char* name;
        std::string key;
        bool atlas;  // LoadAtlas, else DownloadDependencies
        bool offline;
        const char* error;
    };
    // Puzzles is accepted as a label by DownloadDependencies but is no key for LoadAtlas, so the
    // same string fails for different reasons in two rows.
    const Row rows[] = {
        {"unknown key", "Puzzles/2031-01", false, false, "not in the catalogue"},
        {"path in a key", "../../etc/passwd", false, false, "not well formed"},
        {"wrong type", "Chests/Visuals", true, false, "not an asset of that type"},
        {"a label is not an asset", "Puzzles", true, false, "not in the catalogue"},
        {"offline", "Puzzles", false, true, "offline"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        settings.offline = row.offline;
        Start();
        AssetHandle handle =
            row.atlas ? Bundles().LoadAtlas(row.key) : Bundles().DownloadDependencies(row.key);
        // One frame is about 0.017 s, well inside the 0.1 s latency. Even a malformed key is
        // reported through the handle after that wait, not by the call.
        engine->StepFrames(1);
        EXPECT_FALSE(handle.IsDone()) << "not before the latency";
        RunToEnd(handle);
        EXPECT_EQ(handle.Status(), AssetStatus::Failed);
        EXPECT_NE(handle.Error().find(row.error), std::string::npos) << handle.Error();
    }
}

TEST_F(AssetBundlesTest, CachedBundlesLoadOfflineAndAtlasesMayLackASprite) {
    Start();
    AssetHandle atlas = Bundles().LoadAtlas("Puzzles/2025-03");
    RunToEnd(atlas);
    ASSERT_EQ(atlas.Status(), AssetStatus::Succeeded) << atlas.Error();
    ASSERT_NE(atlas.Atlas(), nullptr);
    EXPECT_EQ(atlas.Atlas()->SpriteCount(), 4u);
    EXPECT_NE(atlas.Atlas()->GetSprite("piece_1"), nullptr);
    EXPECT_EQ(atlas.Atlas()->GetSprite("piece_9"), nullptr);
    // Taken before the release, to show that the sprite does not depend on the handle.
    const auto kept = atlas.Atlas()->GetSprite("piece_2");
    atlas.Release();
    EXPECT_EQ(atlas.Atlas(), nullptr);
    EXPECT_EQ(kept->Name(), "piece_2") << "what the game took from it stays";

    settings.offline = true;
    // Applies the offline setting to the same running engine, without a restart, so the bundle
    // fetched above is still cached.
    Start();
    AssetHandle again = Bundles().LoadAtlas("Puzzles/2025-03");
    RunToEnd(again);
    EXPECT_EQ(again.Status(), AssetStatus::Succeeded) << "a cached bundle needs no network";
    EXPECT_EQ(again.TotalBytes(), 0);

    const auto empty = AssetBundles::EmptySprite();
    EXPECT_EQ(empty->Size(), (Vector2{1, 1}));
}

TEST_F(AssetBundlesTest, DataAssetsLoadAndReleaseStopsARunningDownload) {
    Start();
    AssetHandle data = Bundles().LoadDataAsset("Chests/Visuals");
    RunToEnd(data);
    ASSERT_EQ(data.Status(), AssetStatus::Succeeded) << data.Error();
    EXPECT_EQ(data.Data()["chests"].size(), 3u);

    AssetHandle running = Bundles().DownloadDependencies("Puzzles");
    int calls = 0;
    running.OnProgress([&](float) { ++calls; });
    running.OnCompleted([&] { ++calls; });
    // The whole transfer takes over 6 s, so after one second it is running and has reported
    // progress but has not completed.
    engine->StepSeconds(1);
    const int before = calls;
    EXPECT_GT(before, 0);
    running.Release();
    // Enough time for the rest of the download. An unchanged count proves that neither progress
    // nor completion is reported after the release.
    engine->StepSeconds(10);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(Bundles().IsCached("puzzles_2025_03"));
}

TEST(BundleCatalogTest, RefusesFilesOutsideItsFolderAndBrokenEntries) {
    struct Row {
        const char* name;
        const char* text;
        const char* error;
    };
    // Each row carries one kind of defect, and the expected text tells which check rejected it.
    const Row rows[] = {
        {"parent folder",
         R"({"bundles":{"b":{}},"assets":{"k":{"bundle":"b","type":"data","file":"../secret.json"}}})",
         "outside"},
        {"absolute",
         R"({"bundles":{"b":{}},"assets":{"k":{"bundle":"b","type":"data","file":"/etc/passwd"}}})",
         "outside"},
        {"unknown bundle", R"({"bundles":{},"assets":{"k":{"bundle":"b","type":"data","file":"a.json"}}})",
         "unknown bundle"},
        {"unknown type",
         R"({"bundles":{"b":{}},"assets":{"k":{"bundle":"b","type":"prefab","file":"a.json"}}})",
         "unknown type"},
        {"label of nothing", R"({"bundles":{},"assets":{},"labels":{"L":["x"]}})", "unknown key"},
        {"not an object", "[]", "not a JSON object"},
    };
    for (const Row& row : rows) {
        // Returning normally counts as a failure. Exceptions not derived from std::runtime_error
        // are not caught here and fail the test as well.
        try {
            BundleCatalog::Parse(row.text, "/tmp/bundles");
            ADD_FAILURE() << row.name << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(row.error), std::string::npos)
                << row.name << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace engine::sdk
