#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::sdk::testing {

// An HTTP/1.1 server on 127.0.0.1 whose answers the test sets per path (test code only, on its
// own thread). An unknown path answers 404; a path set to hang reads the request and never answers.
class ScriptedHttpServer {
public:
    ScriptedHttpServer();
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    void Answer(const std::string& path, int status, std::string body);
    void Hang(const std::string& path);
    std::string Url(const std::string& path) const;

    struct Received {
        std::string method;
        std::string path;
        std::string body;
    };
    std::vector<Received> Requests() const;

private:
    struct Route {
        int status = 404;
        std::string body;
        bool hang = false;
    };
    void Run();
    void Serve(int client);

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::map<std::string, Route> _routes;
    std::vector<Received> _requests;
    std::vector<int> _held;
    std::thread _thread;
};

}  // namespace engine::sdk::testing
