/*
 * Awaits the callback-based services as coroutine tasks and checks how those tasks end. The engine
 * must be stepped for a task to make progress, so each test starts one, runs frames until it is
 * done and then reads its state. Start-up and a bundle download cover normal completion; releasing
 * a handle and initialising the store again cover cancellation, where the answer will not come.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SdkFixture.h"
#include "engine/sdk/SdkTasks.h"
#include "engine/sdk/bundles/AssetBundles.h"
#include "engine/sdk/cloud/CloudFunctions.h"
#include "engine/sdk/cloud/RemoteConfig.h"
#include "engine/sdk/purchasing/SimulatedStore.h"

namespace engine::sdk {
namespace {

class SdkTasksTest : public testing::SdkFixture {
protected:
    // Gives up silently after `frames` steps, so callers must check the task's state before they
    // use its result.
    template <typename T>
    void RunUntilDone(const Task<T>& task, int frames = 600) {
        for (int i = 0; i < frames && !task.IsDone(); ++i) engine->StepFrames(1);
    }
};

// The start-up order the game writes as one task: defaults, fetch, activate, server time.
Task<std::string> Boot(IRemoteConfig& config, ICloudFunctions& functions) {
    // Named arguments: g++ 12 cannot keep brace lists of literals in a coroutine frame.
    std::map<std::string, std::string> defaults{{"GameConfig", "default"}, {"Shop", "shop-default"}};
    // The map is moved into the call and must not be read afterwards.
    co_await SdkTasks::SetDefaultsAsync(config, std::move(defaults));
    const FetchResult fetched = co_await SdkTasks::FetchAsync(config, 0);
    // A failed fetch skips activation, and the values read below are then the defaults set above.
    if (fetched.ok) co_await SdkTasks::ActivateAsync(config);
    nlohmann::json request = nlohmann::json::object();
    request["userId"] = "u1";
    const FunctionResult time =
        co_await SdkTasks::CallAsync(functions, "createCustomToken", std::move(request), 10.0);
    // With a remote GameConfig of {"v":2} and no remote Shop, the text is `{"v":2}|shop-default|`
    // followed by the time source, which shows that defaults fill in key by key.
    co_return config.GetValue("GameConfig") + "|" + config.GetValue("Shop") + "|" +
        (time.ok && time.data.contains("time") ? "server time" : "device clock");
}

TEST_F(SdkTasksTest, StartUpReadsAsOneTask) {
    struct Row {
        const char* name;
        bool source;
        std::string functions;
        std::string expected;
    };
    const Row rows[] = {
        {"all there", true, "local", R"({"v":2}|shop-default|server time)"},
        {"nothing set", false, "", "default|shop-default|device clock"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The restart comes before the systems are looked up, because references into the old
        // engine would dangle.
        Restart();
        // Written for both rows; the second row leaves `config` empty, so its result must still be
        // "default" although the file exists.
        WriteFile(data->path / "remote" / "GameConfig.json", R"({"v":2})");
        settings.config = row.source ? (data->path / "remote").string() : "";
        settings.functions = row.functions;
        auto& config = engine->GetSystem<RemoteConfig>();
        auto& functions = engine->GetSystem<CloudFunctions>();
        config.Configure(settings);
        functions.Configure(settings);
        Task<std::string> boot = Boot(config, functions);
        // No frame has run yet, so the task must still be waiting.
        EXPECT_FALSE(boot.IsDone());
        RunUntilDone(boot);
        ASSERT_TRUE(boot.IsCompletedSuccessfully());
        EXPECT_EQ(boot.Result(), row.expected);
    }
}

// Holds references across its suspensions, so the bundles and the size variable must outlive the
// task.
Task<AssetStatus> Download(AssetBundles& bundles, std::int64_t& sizeBefore) {
    std::vector<std::string> keys{std::string("Chests/Visuals")};
    sizeBefore = co_await SdkTasks::GetDownloadSizeAsync(bundles, std::move(keys));
    AssetHandle handle = bundles.DownloadDependencies("Chests/Visuals");
    const AssetStatus status = co_await handle;
    // The status is copied out first, since the handle is given up here.
    handle.Release();
    co_return status;
}

TEST_F(SdkTasksTest, AssetHandlesAreAwaitableAndAReleasedOneCancels) {
    settings.bundles.directory = (std::filesystem::path(__FILE__).parent_path() / "bundles").string();
    auto& bundles = engine->GetSystem<AssetBundles>();
    bundles.Configure(settings);
    // Starts at -1 so that the later 204800 must have been written by the coroutine.
    std::int64_t size = -1;
    Task<AssetStatus> download = Download(bundles, size);
    RunUntilDone(download);
    ASSERT_TRUE(download.IsCompletedSuccessfully());
    EXPECT_EQ(download.Result(), AssetStatus::Succeeded);
    EXPECT_EQ(size, 204800);

    AssetHandle running = bundles.DownloadDependencies("Puzzles");
    Task<AssetStatus> waiting = running.ToTask();
    // A few frames let the download get under way, so the release interrupts one that is running.
    engine->StepFrames(3);
    running.Release();
    RunUntilDone(waiting);
    EXPECT_TRUE(waiting.IsCanceled());
}

// Ignores purchases and failures and keeps just the extension provider, through which the test
// asks for restores.
struct Quiet : IStoreListener {
    void OnInitialized(IStoreController&, IExtensionProvider& e) override { extensions = &e; }
    void OnInitializeFailed(InitializationFailureReason, const std::string&) override {}
    ProcessingResult ProcessPurchase(Product&) override { return ProcessingResult::Complete; }
    void OnPurchaseFailed(Product&, PurchaseFailureReason, const std::string&) override {}
    IExtensionProvider* extensions = nullptr;
};

TEST_F(SdkTasksTest, ADroppedAnswerCancelsItsTask) {
    auto& store = engine->GetSystem<SimulatedStore>();
    store.Configure(settings);
    Quiet listener;
    store.Initialize(listener, {{"no_ads", "", ProductType::NonConsumable}});
    engine->StepSeconds(0.5);
    ASSERT_NE(listener.extensions, nullptr);
    Task<RestoreResult> restore = SdkTasks::RestoreAsync(listener.extensions->GooglePlay());
    // No frame runs between the restore request and this call, so the request is still unanswered.
    // Its task must end as cancelled and not wait for ever.
    store.Initialize(listener, {{"no_ads", "", ProductType::NonConsumable}});  // the old answer is dropped
    RunUntilDone(restore);
    EXPECT_TRUE(restore.IsCanceled());

    // A request made after the second Initialize completes, so only the older one was cancelled.
    Task<RestoreResult> again = SdkTasks::RestoreAsync(listener.extensions->Apple());
    RunUntilDone(again);
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(again.Result().success);
}

}  // namespace
}  // namespace engine::sdk
