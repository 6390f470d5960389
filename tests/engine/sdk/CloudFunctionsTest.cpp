/*
 * Checks calls to cloud functions in three set-ups: no endpoint, the built-in local answers and a
 * real HTTP exchange with a test server. The settings choose the path when Configure is called,
 * and the outcome comes back through a callback on a later frame as a FunctionResult, including
 * for failures. CallAndWait wraps that round trip for most tests and also checks that the callback
 * runs once.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/device/TestHttpServer.h"
#include "SdkFixture.h"
#include "engine/sdk/cloud/CloudFunctions.h"
#include "engine/util/WallClock.h"

namespace engine::sdk {
namespace {

class CloudFunctionsTest : public testing::SdkFixture {
protected:
    CloudFunctions& Functions() { return engine->GetSystem<CloudFunctions>(); }

    // Turns the callback into a return value. The lambda writes to locals by reference, so a
    // callback after the return would touch dead variables.
    FunctionResult CallAndWait(const std::string& name, nlohmann::json data,
                               std::optional<double> timeout = {}) {
        std::optional<FunctionResult> result;
        int calls = 0;
        Functions().Call(
            name, std::move(data), [&](const FunctionResult& r) { result = r, ++calls; }, timeout);
        EXPECT_FALSE(result.has_value()) << "answers never come inside the call";
        PumpUntil([&] { return result.has_value(); });
        // A few extra frames give a wrong second answer the chance to arrive and raise the count.
        engine->StepFrames(3);
        EXPECT_EQ(calls, 1);
        // If the wait ended without an answer, the caller gets a default result instead of reading
        // an empty optional.
        return result.value_or(FunctionResult{});
    }
};

TEST_F(CloudFunctionsTest, NoEndpointFailsOnTheNextFrame) {
    Functions().Configure(settings);
    std::optional<FunctionResult> result;
    Functions().Call("createCustomToken", {{"userId", "u1"}}, [&](const FunctionResult& r) { result = r; });
    // Steps by hand rather than through CallAndWait, because the failure must arrive within
    // exactly one frame.
    engine->StepFrames(1);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("no functions endpoint"), std::string::npos);
}

TEST_F(CloudFunctionsTest, LocalTokenGivesTheWallClockAndAnEmptyToken) {
    WallClock::Set(DateTime(2025, 3, 5, 12, 0, 0, DateTimeKind::Utc));
    settings.functions = "local";
    settings.functionsLatency = 0.2;
    Functions().Configure(settings);
    const FunctionResult result = CallAndWait("createCustomToken", {{"userId", "u1"}});
    ASSERT_TRUE(result.ok) << result.error;
    const std::int64_t expected = DateTime(2025, 3, 5, 12, 0, 0, DateTimeKind::Utc).ToUnixMilliseconds();
    // The latency of 0.2 s is 200 ms, so a clock read at the time of the call would fall short.
    // The upper limit leaves 100 ms, about six frames.
    EXPECT_GE(result.data["time"].get<std::int64_t>(), expected + 200) << "read when the answer leaves";
    EXPECT_LT(result.data["time"].get<std::int64_t>(), expected + 300);
    EXPECT_EQ(result.data["token"], "");
    // The local mode knows a fixed set of names, and any unknown one fails.
    EXPECT_FALSE(CallAndWait("deleteEverything", {}).ok);
}

TEST_F(CloudFunctionsTest, LocalSlownessTimesOutAtTheTimeout) {
    settings.functions = "local";
    settings.functionsLatency = 30;
    Functions().Configure(settings);
    const double before = engine->RealNow();
    // The answer would need 30 s, so the 2 s limit passed here must end the call; 3 s leaves some
    // slack.
    const FunctionResult result = CallAndWait("createCustomToken", {}, 2.0);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.timedOut);
    EXPECT_LT(engine->RealNow() - before, 3.0);
}

TEST_F(CloudFunctionsTest, HttpCallsPostAndReadTheAnswer) {
    engine::testing::TestHttpServer server;
    server.Answer("/fn/createCustomToken", 200, R"({"result": {"time": 1741176000000, "token": "t"}})");
    server.Answer("/fn/plain", 200, R"({"value": 3})");
    server.Answer("/fn/broken", 500, R"({"error": {"message": "INTERNAL"}})");
    server.Answer("/fn/refused", 200, R"({"error": {"message": "unauthenticated"}})");
    server.Answer("/fn/html", 200, "<html>");
    server.Hang("/fn/slow");
    settings.functions = server.Url("/fn");
    Functions().Configure(settings);

    const FunctionResult ok = CallAndWait("createCustomToken", {{"userId", "u1"}});
    ASSERT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.data["time"], 1741176000000);
    const auto requests = server.Requests();
    // Counted before the table below sends further requests to the same server.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(nlohmann::json::parse(requests[0].body), (nlohmann::json{{"data", {{"userId", "u1"}}}}));

    struct Row {
        const char* name;
        bool ok;
        long status;
        bool timedOut;
        const char* error;
    };
    // Names double as function names under /fn. An answer without a "result" field still succeeds,
    // while an error object fails the call even with status 200. A call that times out has no
    // status, hence 0.
    const Row rows[] = {
        {"plain", true, 200, false, ""},
        {"broken", false, 500, false, "INTERNAL"},
        {"refused", false, 200, false, "unauthenticated"},
        {"html", false, 200, false, "not a JSON object"},
        {"slow", false, 0, true, "in time"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FunctionResult r = CallAndWait(row.name, {}, 0.5);
        EXPECT_EQ(r.ok, row.ok);
        EXPECT_EQ(r.status, row.status);
        EXPECT_EQ(r.timedOut, row.timedOut);
        // Searching for an empty string succeeds at position 0, so the row without an error passes
        // here.
        EXPECT_NE(r.error.find(row.error), std::string::npos) << r.error;
    }
}

TEST_F(CloudFunctionsTest, ScriptedAnswersServeInOrderAndBadNamesFail) {
    settings.functions = "local";
    Functions().Configure(settings);
    FunctionResult bad;
    // An array where the game would expect an object, marked as successful to show that the shape
    // is not checked on the way.
    bad.data = nlohmann::json::array();
    bad.ok = true;
    Functions().ScriptAnswer("createCustomToken", bad, 0.5);
    const FunctionResult first = CallAndWait("createCustomToken", {});
    EXPECT_TRUE(first.data.is_array()) << "a bad shape reaches the game as it is";
    // With the script used up, the same name falls back to the local answer, which is an object.
    EXPECT_TRUE(CallAndWait("createCustomToken", {}).data.is_object()) << "the script served once";
    EXPECT_FALSE(CallAndWait("../admin", {}).ok);
}

}  // namespace
}  // namespace engine::sdk
