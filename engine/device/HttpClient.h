#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/device/CallbackQueue.h"
#include "engine/loop/EngineSystem.h"

namespace engine::device {

enum class HttpMethod { Get, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;  // http or https only
    HttpHeaders headers;
    std::string body;  // POST only; must be UTF-8
    // Seconds on the engine's real-time clock, so a stepped clock steps time-outs too.
    double timeout = 30.0;
};

struct HttpResponse {
    bool success = false;  // a 2xx answer arrived whole
    long status = 0;       // 0 when no answer arrived
    std::string error;     // why it failed, "" on success; never holds the URL or body
    bool cancelled = false;
    bool timedOut = false;
    std::string body;
    std::map<std::string, std::string> headers;  // names lower-cased; the last one wins
};

struct CurlLibrary;

using HttpRequestId = std::uint64_t;
using HttpCallback = std::function<void(const HttpResponse&)>;

// HTTP over libcurl's multi interface, stepped once per frame: no thread of ours, no call that
// blocks. Every request ends in exactly one callback, on a later frame than the one that sent
// it (a request refused at once, cancelled or timed out included); then it is released.
// TLS peers and host names are verified. Logs name the method and host, never the URL or body.
// libcurl is loaded by the first request; where it cannot be, every request fails as offline
// ones do, and one log line says why.
class HttpClient final : public EngineSystem {
public:
    explicit HttpClient(Engine& engine);
    ~HttpClient() override;

    HttpRequestId Send(HttpRequest request, HttpCallback callback);
    // The callback is dropped if `owner` is destroyed first.
    HttpRequestId Send(HttpRequest request, HttpCallback callback, const Object& owner);
    HttpRequestId Get(std::string url, HttpCallback callback, HttpHeaders headers = {});
    // Sends a UTF-8 JSON body; Content-Type is application/json unless the headers name one.
    HttpRequestId PostJson(std::string url, std::string json, HttpCallback callback,
                           HttpHeaders headers = {});

    // Stops a request in flight; its callback still comes, on a later frame, marked cancelled.
    // False when the id is unknown or the answer is already waiting to be delivered.
    bool Cancel(HttpRequestId id);

    // Requests sent whose callback has not run yet.
    std::size_t PendingCount() const { return _transfers.size() + _callbacks.Count(); }

    // Answers larger than this fail rather than fill memory.
    static constexpr std::size_t MaxBodyBytes = 16u << 20;

    // Which libcurl file the first request loads (tests name one that is not there).
    void UseLibrary(std::string file) { _libraryFile = std::move(file); }
    bool LibraryLoaded() const { return _curl != nullptr; }

    void OnPhase(FramePhase phase) override;

    struct Transfer;  // one request in flight; defined with the libcurl code

private:
    HttpRequestId Start(HttpRequest request, HttpCallback callback, Ref<Object> owner, bool owned);
    void Finish(std::unique_ptr<Transfer> transfer, HttpResponse response);
    std::unique_ptr<Transfer> Detach(HttpRequestId id);
    void CollectDone();
    void ExpireTimeouts();
    bool EnsureLibrary();

    Engine& _engine;
    std::string _libraryFile;
    std::unique_ptr<CurlLibrary> _curl;
    bool _libraryTried = false;
    void* _multi = nullptr;  // CURLM*
    std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> _transfers;
    CallbackQueue _callbacks;
    HttpRequestId _nextId = 0;
};

}  // namespace engine::device
