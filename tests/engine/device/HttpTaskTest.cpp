/*
 * Checks the coroutine form of an HTTP request: awaiting SendAsync yields the response, and
 * cancelling its token raises OperationCanceled at the await. Fetch turns these two endings into
 * plain variables, and the tests step the engine until the expected one changes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TestHttpServer.h"
#include "engine/device/HttpTask.h"
#include "engine/loop/Engine.h"
#include "engine/tasks/CancellationTokenSource.h"

namespace engine::device {
namespace {

class HttpTaskTest : public ::testing::Test {
protected:
    template <typename Condition>
    bool PumpUntil(Condition done) {
        return engine::testing::PumpUntil(engine, done);
    }

    Engine engine;
    engine::testing::TestHttpServer server;
};

// The response and the flag are references used after the coroutine resumes, so they must outlive
// it. The url and token are taken by value, so temporaries may be passed.
Task<> Fetch(std::string url, CancellationToken token, std::optional<HttpResponse>& response, bool& canceled) {
    try {
        HttpRequest request;
        request.url = std::move(url);
        response = co_await SendAsync(std::move(request), token);
    } catch (const OperationCanceled&) {
        canceled = true;
    }
}

TEST_F(HttpTaskTest, AwaitedRequestResumesWithTheResponse) {
    std::optional<HttpResponse> response;
    bool canceled = false;
    auto task = Fetch(server.Url("/ok"), {}, response, canceled);
    ASSERT_TRUE(PumpUntil([&] { return response.has_value(); }));
    EXPECT_TRUE(response->success);
    EXPECT_EQ(response->body, "hello");
    EXPECT_FALSE(canceled);
}

TEST_F(HttpTaskTest, CancellingTheTokenAbortsAndRaisesCanceled) {
    CancellationTokenSource source;
    std::optional<HttpResponse> response;
    bool canceled = false;
    auto task = Fetch(server.Url("/hang"), source.Token(), response, canceled);
    // These frames give the request time to start before it is cancelled.
    engine.StepFrames(3);
    source.Cancel();
    ASSERT_TRUE(PumpUntil([&] { return canceled; }));
    EXPECT_FALSE(response.has_value());
}

}  // namespace
}  // namespace engine::device
