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

// A tiny HTTP/1.1 server on 127.0.0.1 for the client's tests, on its own thread (test code only).
// Paths: /ok answers 200 "hello" with an X-Reply header; /status/500 answers 500; /hang reads the
// request and never answers; /close hangs up without a word; /garbage answers bytes that are not HTTP.
class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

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
    void Run();
    void Serve(int client);

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _connections{0};
    mutable std::mutex _mutex;
    std::vector<Received> _requests;
    std::vector<int> _held;  // /hang connections, closed at the end
    std::thread _thread;
};

}  // namespace engine::testing
