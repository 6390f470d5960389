#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <chrono>

#include "engine/loop/Engine.h"

namespace engine::testing {

// Steps short frames (1 ms of engine time each) while the server thread works, until the
// condition holds or the frame budget runs out.
template <typename Condition>
bool PumpUntil(Engine& engine, Condition done, int frames = 20000) {
    for (int i = 0; i < frames && !done(); ++i) {
        engine.Step(0.001);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
}

// A tiny HTTP/1.1 server on 127.0.0.1 for tests, on its own thread (test code only). Built-in
// paths: /ok answers 200 "hello" with an X-Reply header; /status/500 answers 500; /hang reads the
// request and never answers; /garbage answers bytes that are not HTTP. A test adds its own with
// Answer and Hang; any other path (such as /close) is hung up on without a word.
class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // The path (query ignored) answers the status with a JSON body.
    void Answer(const std::string& path, int status, std::string body);
    // The path reads the request and never answers.
    void Hang(const std::string& path);
    std::string Url(const std::string& path) const;

    struct Received {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names lower-cased
        std::string body;
    };
    std::vector<Received> Requests() const;
    int Connections() const { return _connections.load(); }

private:
    struct Route {
        // The whole answer, sent as it stands.
        std::string reply;
        bool hang = false;
    };
    void Run();
    void Serve(int client);
    void SetRoute(const std::string& path, std::string reply, bool hang);

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _connections{0};
    mutable std::mutex _mutex;
    std::vector<Received> _requests;
    std::map<std::string, Route> _routes;
    std::vector<int> _held;  // hanging connections, closed at the end
    std::thread _thread;
};

}  // namespace engine::testing
