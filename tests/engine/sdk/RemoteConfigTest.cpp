/*
 * Exercises remote configuration from a folder, a single JSON file and an HTTP server. Values pass
 * through three stages: defaults serve first, Fetch brings new values in, and Activate makes them
 * visible to GetValue. Fetch, SetDefaults and Activate answer through callbacks on a later engine
 * step, so the helpers step the engine and check that the answer came. Failed fetches must leave
 * the defaults in force and report a status and an error text.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/device/TestHttpServer.h"
#include "SdkFixture.h"
#include "engine/sdk/cloud/RemoteConfig.h"

namespace engine::sdk {
namespace {

class RemoteConfigTest : public testing::SdkFixture {
protected:
    RemoteConfig& Config() { return engine->GetSystem<RemoteConfig>(); }

    // Fetches, then activates when the fetch succeeded; returns the fetch's result.
    FetchResult FetchAndActivate(bool pumpForHttp = false) {
        std::optional<FetchResult> fetched;
        Config().Fetch(0, [&](const FetchResult& r) { fetched = r; });
        // The status turns to Pending within the Fetch call, before any step has run.
        EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Pending);
        // An HTTP answer arrives over a real socket after an unknown number of frames, so the
        // engine is pumped until the callback has run. Folder and file sources answer within one
        // frame.
        if (pumpForHttp) {
            PumpUntil([&] { return fetched.has_value(); });
        } else {
            engine->StepFrames(1);
        }
        EXPECT_TRUE(fetched.has_value());
        // EXPECT does not stop the helper, so this return keeps the empty optional from being
        // dereferenced below.
        if (!fetched) return {};
        if (fetched->ok) {
            bool activated = false;
            // The flag passed to the callback tells whether anything changed; here it is enough
            // that the callback came.
            Config().Activate([&](bool) { activated = true; });
            engine->StepFrames(1);
            EXPECT_TRUE(activated);
        }
        return *fetched;
    }

    void SetDefaults(std::map<std::string, std::string> defaults) {
        bool done = false;
        Config().SetDefaults(std::move(defaults), [&] { done = true; });
        EXPECT_FALSE(done) << "answers never come inside the call";
        engine->StepFrames(1);
        EXPECT_TRUE(done);
    }
};

TEST_F(RemoteConfigTest, FolderSourceGivesEachFileAsItsKeysValue) {
    const auto folder = data->path / "remote";
    WriteFile(folder / "GameConfig.json", R"({"goto_menu_level": 5})");
    WriteFile(folder / "GameConfig_dev.json", R"({"goto_menu_level": 1})");
    // Only the .json files become keys, named after the file without its extension, so "notes" has
    // no value later on.
    WriteFile(folder / "notes.txt", "ignored");
    settings.config = folder.string();
    Config().Configure(settings);
    // "GameConfig" is both a default and a file, so activation replaces its value; "Shop" exists
    // as a default alone and keeps it.
    SetDefaults({{"GameConfig", "{}"}, {"Shop", R"({"rows":[]})"}});

    EXPECT_EQ(Config().GetValue("GameConfig"), "{}") << "defaults serve before activation";
    const FetchResult result = FetchAndActivate();
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(Config().GetValue("GameConfig"), R"({"goto_menu_level": 5})");
    EXPECT_EQ(Config().GetValue("GameConfig_dev"), R"({"goto_menu_level": 1})");
    EXPECT_EQ(Config().GetValue("Shop"), R"({"rows":[]})") << "a key the source lacks keeps its default";
    EXPECT_EQ(Config().GetValue("notes"), "");
    EXPECT_EQ(Config().GetValue("Missing"), "");
    // The keys are the sorted union of defaults and activated values. Asking for "notes" or
    // "Missing" gave an empty string and added no key.
    EXPECT_EQ(Config().Keys(), (std::vector<std::string>{"GameConfig", "GameConfig_dev", "Shop"}));
}

TEST_F(RemoteConfigTest, FetchedValuesWaitForActivate) {
    // "Settings" is a string that holds escaped JSON and is served unescaped. "Rules" is a real
    // list, written out again in compact form, so "[1, 2]" becomes "[1,2]".
    WriteFile(data->path / "remote.json", R"({"Settings": "{\"version\":\"2.0.0\"}", "Rules": [1, 2]})");
    settings.config = (data->path / "remote.json").string();
    Config().Configure(settings);
    std::optional<FetchResult> fetched;
    Config().Fetch(0, [&](const FetchResult& r) { fetched = r; });
    engine->StepFrames(1);
    ASSERT_TRUE(fetched && fetched->ok);
    // The fetch has succeeded, but without Activate its value stays hidden, and no default was set
    // for this key.
    EXPECT_EQ(Config().GetValue("Settings"), "");
    std::optional<bool> changed;
    Config().Activate([&](bool c) { changed = c; });
    engine->StepFrames(1);
    EXPECT_EQ(changed, true);
    EXPECT_EQ(Config().GetValue("Settings"), R"({"version":"2.0.0"})");
    EXPECT_EQ(Config().GetValue("Rules"), "[1,2]") << "a member that is not a text serves as its JSON text";
    Config().Activate([&](bool c) { changed = c; });
    engine->StepFrames(1);
    EXPECT_EQ(changed, false) << "nothing new was fetched";
}

TEST_F(RemoteConfigTest, FailedFetchesKeepTheDefaults) {
    // One way for a fetch to fail: how the source is set up, then the expected status and a piece
    // of the error text.
    struct Row {
        const char* name;
        std::string source;
        std::string fileText;  // written to the source path when not empty
        bool offline;
        std::string outcome;
        FetchStatus status;
        const char* error;
    };
    const auto file = (data->path / "bad.json").string();
    const Row rows[] = {
        {"no source", "", "", false, "", FetchStatus::Failure, "no remote configuration source"},
        {"malformed file", file, "{ \"GameConfig\": ", false, "", FetchStatus::Failure, "not a JSON object"},
        {"a list, not a map", file, "[1, 2]", false, "", FetchStatus::Failure, "not a JSON object"},
        {"missing source", (data->path / "nowhere").string(), "", false, "", FetchStatus::Failure,
         "does not exist"},
        {"offline", file, "{}", true, "", FetchStatus::Failure, "offline"},
        {"throttled", file, "{}", false, "throttled", FetchStatus::Throttled, "throttled"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        // "missing source" has no text, so nothing is written and its path stays absent.
        if (!row.fileText.empty()) WriteFile(row.source, row.fileText);
        settings.config = row.source;
        settings.offline = row.offline;
        settings.configOutcome = row.outcome;
        Config().Configure(settings);
        SetDefaults({{"GameConfig", "default"}});
        const FetchResult result = FetchAndActivate();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(Config().LastFetchStatus(), row.status);
        EXPECT_NE(result.error.find(row.error), std::string::npos) << result.error;
        EXPECT_EQ(Config().GetValue("GameConfig"), "default");
    }
}

TEST_F(RemoteConfigTest, HttpSourceServesTheMap) {
    engine::testing::TestHttpServer server;
    server.Answer("/config", 200, R"({"GameConfig": "{\"a\":1}", "Events_dev": "[]"})");
    settings.config = server.Url("/config");
    Config().Configure(settings);
    // The argument true selects pumping, since this answer comes from the server's socket.
    const FetchResult result = FetchAndActivate(true);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Config().GetValue("GameConfig"), R"({"a":1})");
    EXPECT_EQ(Config().GetValue("Events_dev"), "[]");
    // Fetch and activation together cost one request; activating uses what was already fetched.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
}

TEST_F(RemoteConfigTest, HttpFailuresAreFetchFailures) {
    struct Row {
        const char* name;
        int status;  // 0 hangs
        const char* body;
        const char* error;
    };
    const Row rows[] = {
        {"server error", 500, "{}", "answered 500"},
        {"malformed answer", 200, "<html>", "not a JSON object"},
        {"time-out", 0, "", "in time"},
    };
    engine::testing::TestHttpServer server;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        // The row is a reference into the array, so the pointer difference is its index: the paths
        // are "/0", "/1" and "/2", and each row has its own route on the shared server.
        const std::string path = std::string("/") + std::to_string(&row - rows);
        if (row.status) {
            server.Answer(path, row.status, row.body);
        } else {
            server.Hang(path);
        }
        settings.config = server.Url(path);
        // Keeps the hanging row short: the fetch gives up after half a second and reports that no
        // answer came in time.
        settings.configTimeout = 0.5;
        Config().Configure(settings);
        SetDefaults({{"GameConfig", "default"}});
        const FetchResult result = FetchAndActivate(true);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(row.error), std::string::npos) << result.error;
        EXPECT_EQ(Config().GetValue("GameConfig"), "default");
    }
}

TEST_F(RemoteConfigTest, FetchAskedTwiceJoinsTheRunningOneAndCacheAgeSkipsTheSource) {
    WriteFile(data->path / "remote.json", R"({"A": "1"})");
    settings.config = (data->path / "remote.json").string();
    Config().Configure(settings);
    int answers = 0;
    // A successful result adds 1. Both callers are answered, so the sum is 2, while the recorder
    // shows a single FetchDone for the shared fetch.
    Config().Fetch(0, [&](const FetchResult& r) { answers += r.ok; });
    Config().Fetch(0, [&](const FetchResult& r) { answers += r.ok; });
    engine->StepFrames(1);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(Recorder().Calls("remote_config", "FetchDone").size(), 1u);

    // Breaking the file shows whether the source is read: the fetch with cache age 3600 still
    // succeeds, and the one with age 0 fails on the new text.
    WriteFile(data->path / "remote.json", "broken");
    std::optional<FetchResult> cached;
    Config().Fetch(3600, [&](const FetchResult& r) { cached = r; });
    engine->StepFrames(1);
    ASSERT_TRUE(cached.has_value());
    EXPECT_TRUE(cached->ok) << "a fetch younger than the cache age is served from it";
    Config().Fetch(0, [&](const FetchResult& r) { cached = r; });
    engine->StepFrames(1);
    EXPECT_FALSE(cached->ok) << "cache age 0 always reads the source";
}

}  // namespace
}  // namespace engine::sdk
