/*
 * Drives the HTTP client against a real server on loopback, with libcurl loaded at run time. A
 * typical test sends a request, steps the engine until the callback has run, then compares the
 * response with what the server saw. Callbacks arrive while the engine steps and not inside the
 * sending call, so waiting means stepping frames. Apart from plain success, the cases cover
 * timeout, cancel, refusal before sending, forced offline and a missing library.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "DeviceTestSupport.h"
#include "TestHttpServer.h"
#include "engine/device/CurlLibrary.h"
#include "engine/device/HttpClient.h"
#include "engine/device/Reachability.h"
#include "engine/loop/Engine.h"

namespace engine::device {
namespace {

using engine::testing::LogCapture;
using engine::testing::TestHttpServer;

class HttpClientTest : public ::testing::Test {
protected:
    template <typename Condition>
    bool PumpUntil(Condition done, int frames = 20000) {
        return engine::testing::PumpUntil(engine, done, frames);
    }

    // Sends and records the one delivery, with the frame it came on.
    struct Delivery {
        int calls = 0;
        // Stays -1 until a callback has run.
        std::int64_t frame = -1;
        HttpResponse response;
    };
    // The callback keeps references to the delivery and to the fixture, so the delivery must stay
    // in scope until the request has been answered. A second callback would overwrite the response
    // but still show in the call count.
    HttpCallback Record(Delivery& delivery) {
        return [this, &delivery](const HttpResponse& r) {
            ++delivery.calls;
            delivery.frame = engine.GetFrameTime().frameCount;
            delivery.response = r;
        };
    }

    // The order of these members matters: http is a reference taken out of engine, so engine has
    // to be built first. Destruction runs the other way, so the server stops before the engine
    // goes.
    Engine engine;
    HttpClient& http = engine.GetSystem<HttpClient>();
    TestHttpServer server;
};

TEST_F(HttpClientTest, GetOutcomesAgainstLoopbackServer) {
    struct Row {
        const char* name;
        const char* path;
        bool success;
        long status;
        const char* body;
    };
    // A status of 500 is a failure that still carries its status and body, while a lost or
    // unreadable answer has status 0 and an empty body. The server has no route for "/close", and
    // it hangs up on unknown paths.
    const Row rows[] = {
        {"ok", "/ok", true, 200, "hello"},
        {"server error", "/status/500", false, 500, "server error"},
        {"connection closed without an answer", "/close", false, 0, ""},
        {"answer that is not HTTP", "/garbage", false, 0, ""},
    };
    LogCapture log;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Delivery delivery;
        http.Get(server.Url(row.path), Record(delivery));
        ASSERT_TRUE(PumpUntil([&] { return delivery.calls > 0; }));
        const HttpResponse& r = delivery.response;
        EXPECT_EQ(r.success, row.success);
        EXPECT_EQ(r.status, row.status);
        EXPECT_EQ(r.body, row.body);
        EXPECT_EQ(r.error.empty(), row.success);
        EXPECT_FALSE(r.cancelled);
        EXPECT_FALSE(r.timedOut);
        if (row.success) {
            // The server sends this header as X-Reply; the response keeps the name in lower case,
            // and at() would throw if it were missing.
            EXPECT_EQ(r.headers.at("x-reply"), "yes");
        }
        EXPECT_EQ(http.PendingCount(), 0u) << "released once delivered";
        // Two more frames give a repeated delivery the chance to show itself.
        engine.StepFrames(2);
        EXPECT_EQ(delivery.calls, 1);
    }
}

TEST_F(HttpClientTest, PostSendsUtf8JsonWithHeadersAndNeverLogsUrlOrBody) {
    LogCapture log;
    const std::string json = R"({"city":"İstanbul","token":"s3cr3t-b0dy"})";
    Delivery delivery;
    http.PostJson(server.Url("/ok?key=url-secret"), json, Record(delivery),
                  {{"Authorization", "Bearer header-secret"}, {"X-Game", "quadrelle"}});
    ASSERT_TRUE(PumpUntil([&] { return delivery.calls > 0; }));
    EXPECT_TRUE(delivery.response.success);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The query arrives intact, although the server leaves it out when it looks up the route.
    EXPECT_EQ(requests[0].path, "/ok?key=url-secret");
    EXPECT_EQ(requests[0].body, json);
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(requests[0].headers.at("x-game"), "quadrelle");
    EXPECT_EQ(requests[0].headers.at("authorization"), "Bearer header-secret");

    ASSERT_FALSE(log.lines.empty());
    // The log may name the method and the host. Path, query, header values and body must stay out
    // of it, so each of them carries a marker that is searched for below.
    EXPECT_TRUE(log.Contains("POST 127.0.0.1"));
    for (const char* secret : {"url-secret", "s3cr3t-b0dy", "header-secret", "/ok"}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
}

TEST_F(HttpClientTest, CallbackNeverRunsInsideTheCallButOnALaterFrame) {
    Delivery delivery;
    engine.StepFrames(3);
    const std::int64_t sentOn = engine.GetFrameTime().frameCount;
    http.Get(server.Url("/ok"), Record(delivery));
    EXPECT_EQ(delivery.calls, 0);
    ASSERT_TRUE(PumpUntil([&] { return delivery.calls > 0; }));
    EXPECT_GT(delivery.frame, sentOn);
}

TEST_F(HttpClientTest, TimesOutOnTheEngineClockWhenTheServerNeverAnswers) {
    LogCapture log;
    Delivery delivery;
    double deliveredAt = 0;
    HttpRequest request;
    // The server reads this request and then holds the socket open, so only the client's own limit
    // can end it.
    request.url = server.Url("/hang");
    request.timeout = 0.25;
    http.Send(request, [&](const HttpResponse& r) {
        ++delivery.calls;
        delivery.response = r;
        deliveredAt = engine.RealNow();
    });
    ASSERT_TRUE(PumpUntil([&] { return delivery.calls > 0; }, 2000));
    EXPECT_TRUE(delivery.response.timedOut);
    EXPECT_FALSE(delivery.response.success);
    EXPECT_EQ(delivery.response.status, 0);
    EXPECT_GE(deliveredAt, 0.25);
    // With 60 frames to a second, the 0.05 s above the limit leaves about three frames for the
    // timeout to be noticed and delivered.
    EXPECT_LT(deliveredAt, 0.30);
    EXPECT_EQ(http.PendingCount(), 0u);
}

TEST_F(HttpClientTest, CancelInFlightDeliversOneCancelledCallbackNextFrame) {
    Delivery delivery;
    const HttpRequestId id = http.Get(server.Url("/hang"), Record(delivery));
    // Waiting until the server has recorded the request makes sure that the cancel meets one in
    // flight and not one still waiting to be sent.
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 1; }));
    const std::int64_t cancelledOn = engine.GetFrameTime().frameCount;
    EXPECT_TRUE(http.Cancel(id));
    EXPECT_EQ(delivery.calls, 0);
    EXPECT_FALSE(http.Cancel(id)) << "a second cancel finds nothing";
    engine.StepFrames(1);
    ASSERT_EQ(delivery.calls, 1);
    // Cancel itself only marks the end of the request; the callback follows on exactly the next
    // frame, with cancelled set.
    EXPECT_EQ(delivery.frame, cancelledOn + 1);
    EXPECT_TRUE(delivery.response.cancelled);
    EXPECT_FALSE(delivery.response.success);
    EXPECT_EQ(http.PendingCount(), 0u);
    engine.StepFrames(5);
    EXPECT_EQ(delivery.calls, 1);
}

TEST_F(HttpClientTest, RefusedRequestsNeverReachTheNetworkAndStillCallBackOnce) {
    struct Row {
        const char* name;
        HttpRequest request;
    };
    // This address would succeed, so the rows using it can only fail because of their headers or
    // body.
    const std::string ok = server.Url("/ok");
    // A line break in a header value would start a second header, and a colon would end the name
    // early. In the bad body, C3 opens a two-byte UTF-8 sequence, but the 28 after it is a plain
    // "(" and no continuation byte.
    const Row rows[] = {
        {"scheme other than http", {HttpMethod::Get, "ftp://127.0.0.1/file", {}, {}}},
        {"file scheme", {HttpMethod::Get, "file:///etc/passwd", {}, {}}},
        {"not a URL", {HttpMethod::Get, "::not a url::", {}, {}}},
        {"header with a line break", {HttpMethod::Get, ok, {{"X-A", "1\r\nX-Injected: 2"}}, {}}},
        {"header name with a colon", {HttpMethod::Get, ok, {{"X-A: b", "1"}}, {}}},
        {"body that is not UTF-8", {HttpMethod::Post, ok, {}, "{\"a\":\"\xC3\x28\"}"}},
        {"GET with a body", {HttpMethod::Get, ok, {}, "{}"}},
    };
    LogCapture log;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Delivery delivery;
        http.Send(row.request, Record(delivery));
        EXPECT_EQ(delivery.calls, 0);
        // One step is enough, since there is no transfer to wait for.
        engine.StepFrames(1);
        ASSERT_EQ(delivery.calls, 1);
        EXPECT_FALSE(delivery.response.success);
        EXPECT_FALSE(delivery.response.error.empty());
        EXPECT_EQ(delivery.response.status, 0);
    }
    engine.StepFrames(3);
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_EQ(http.PendingCount(), 0u);
}

TEST_F(HttpClientTest, ForcedOfflineFailsFastWithoutConnecting) {
    engine.GetSystem<Reachability>().Force(NetworkReachability::None);
    LogCapture log;
    Delivery delivery;
    http.Get(server.Url("/ok"), Record(delivery));
    engine.StepFrames(1);
    ASSERT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.response.error, "offline");
    EXPECT_EQ(server.Connections(), 0);

    // Clearing the forced value lets the same request through on the same client, so the earlier
    // refusal is not remembered.
    engine.GetSystem<Reachability>().Force(std::nullopt);
    Delivery online;
    http.Get(server.Url("/ok"), Record(online));
    ASSERT_TRUE(PumpUntil([&] { return online.calls > 0; }));
    EXPECT_TRUE(online.response.success);
}

TEST_F(HttpClientTest, LibcurlIsLoadedByTheFirstRequestNotAtStart) {
    // In a fresh process of its own, as earlier tests here may have loaded it already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code tells which check failed: 1 if libcurl was in the process before the first
    // request, 2 if that request did not load it, 3 if no successful answer came. RTLD_NOLOAD
    // makes dlopen return a handle only for a library that is already loaded, so the probe does
    // not load it by itself. The threadsafe style starts the test program again, which builds the
    // fixture and its server thread in the child too.
    EXPECT_EXIT(
        {
            engine.StepFrames(5);
            const bool early = http.LibraryLoaded() || dlopen(CurlLibrary::DefaultName, RTLD_LAZY | RTLD_NOLOAD);
            bool done = false;
            http.Get(server.Url("/ok"), [&](const HttpResponse& r) { done = r.success; });
            const bool loaded = http.LibraryLoaded() && dlopen(CurlLibrary::DefaultName, RTLD_LAZY | RTLD_NOLOAD);
            PumpUntil([&] { return done; });
            _exit(early ? 1 : !loaded ? 2 : !done ? 3 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(HttpClientTest, WithoutLibcurlEveryRequestFailsAsOfflineAndOneLineSaysWhy) {
    // This has to come before the first request, because that request is what loads the library.
    http.UseLibrary("libquadrelle-missing-curl.so.4");
    LogCapture log;
    Delivery first, second;
    http.Get(server.Url("/ok"), Record(first));
    http.PostJson(server.Url("/ok"), "{}", Record(second));
    EXPECT_EQ(first.calls + second.calls, 0) << "still on a later frame";
    engine.StepFrames(2);
    for (const Delivery* delivery : {&first, &second}) {
        EXPECT_EQ(delivery->calls, 1);
        EXPECT_FALSE(delivery->response.success);
        EXPECT_EQ(delivery->response.status, 0);
        EXPECT_EQ(delivery->response.error, "libcurl is not available");
    }
    EXPECT_FALSE(http.LibraryLoaded());
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_EQ(http.PendingCount(), 0u);
    EXPECT_EQ(log.Count(LogType::Error), 1u) << "said once, not per request";
    EXPECT_TRUE(log.Contains("libquadrelle-missing-curl.so.4"));
}

TEST(CurlLibraryTest, LoadsLibcurlAndSaysWhyAnotherFileWillNotDo) {
    struct Row {
        const char* file;
        const char* error;  // nullptr: it loads
    };
    // The expected text needs to be only a part of the error. The second file does not exist, so
    // its name must appear; libm does load, but it lacks the curl functions, so the missing symbol
    // must be named.
    const Row rows[] = {
        {CurlLibrary::DefaultName, nullptr},
        {"libquadrelle-missing-curl.so.4", "libquadrelle-missing-curl.so.4"},
        {"libm.so.6", "libm.so.6 has no curl_global_init"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        std::string error;
        const auto curl = CurlLibrary::Load(row.file, error);
        if (!row.error) {
            ASSERT_NE(curl, nullptr) << error;
            // Calling through the loaded table shows that the pointer leads to the real function,
            // not merely that it was filled in.
            EXPECT_STREQ(curl->easyStrerror(CURLE_OK), "No error");
            continue;
        }
        EXPECT_EQ(curl, nullptr);
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
}

TEST_F(HttpClientTest, CallbackOfADestroyedOwnerIsDroppedAndTheRequestReleased) {
    auto* owner = GameObject::Create("Owner");
    int calls = 0;
    http.Send(
        {HttpMethod::Get, server.Url("/ok"), {}, {}}, [&](const HttpResponse&) { ++calls; }, *owner);
    // No frame has run since the send, so the callback cannot have fired yet. The pending count
    // falling to zero shows that the request is released even though its callback is dropped.
    Destroy(owner);
    ASSERT_TRUE(PumpUntil([&] { return http.PendingCount() == 0; }));
    engine.StepFrames(2);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine::device
