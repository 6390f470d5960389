/*
 * Sends HTTP requests without blocking the game, over libcurl's multi interface, and reports the
 * outcome through a queued callback. Start checks a request, sets up its libcurl handle and files
 * it in _transfers by id; OnPhase then moves the bytes once a frame, while WriteBody and
 * WriteHeader fill the response. An entry that is answered, expired or cancelled leaves through
 * Detach, and Finish logs it and queues the callback; a refused request goes straight to Finish.
 * Callbacks run from RunDue in the Timed phase, not inside Send or Cancel.
 */
#include "engine/device/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/device/CurlLibrary.h"
#include "engine/device/Reachability.h"
#include "engine/i18n/Utf8.h"
#include "engine/loop/Engine.h"

namespace engine::device {

// One request from Start to Finish. It must stay at one heap address while libcurl has it: the
// handle keeps raw pointers to it and to the bytes of request.body.
struct HttpClient::Transfer {
    const CurlLibrary* curl = nullptr;
    HttpRequestId id = 0;
    HttpRequest request;
    HttpCallback callback;
    Ref<Object> owner;
    bool owned = false;
    std::int64_t sentFrame = 0;
    double deadline = 0.0;
    std::string method;
    std::string host;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    bool tooLarge = false;

    ~Transfer() {
        if (easy) curl->easyCleanup(easy);
        if (headerList) curl->slistFreeAll(headerList);
    }
};

namespace {

// Slack given to libcurl's own timer: ours, on the engine clock, is the one that should fire.
constexpr double CurlTimeoutSlack = 10.0;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The length 3 is spelled out because a view made from the plain literal would end before the NUL.
bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// tooLarge lets CollectDone tell this stop from other write errors. A body of exactly MaxBodyBytes
// still passes.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->response.body.size() + bytes > HttpClient::MaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

// libcurl hands over one header line per call. "Content-Type: text/html" is stored as content-type
// and text/html, so look-ups need lower-case names; a name sent twice keeps its last value. Lines
// with no colon, such as the blank one at the end, are passed over.
size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpClient::Transfer*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        transfer->response.headers.clear();  // a new answer (after a 100 Continue)
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer->response.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
    return size * count;
}

// Scheme and host of a URL, or an error text that does not repeat the URL.
struct ParsedUrl {
    std::string scheme;
    std::string host;
    std::string error;
};

// A URL without a scheme, such as example.com/x, fails as malformed, because with flags of 0
// libcurl does not guess one.
ParsedUrl ParseUrl(const CurlLibrary& curl, const std::string& url) {
    ParsedUrl parsed;
    CURLU* handle = curl.url();
    if (!handle) return {"", "", "out of memory"};
    if (curl.urlSet(handle, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        parsed.error = "malformed URL";
    } else {
        char* part = nullptr;
        if (curl.urlGet(handle, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) parsed.scheme = Lower(part);
        curl.free(part);
        // Cleared so that a failed urlGet cannot leave the freed scheme to be freed again below.
        part = nullptr;
        if (curl.urlGet(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK) parsed.host = part;
        curl.free(part);
        if (parsed.scheme != "http" && parsed.scheme != "https")
            parsed.error = "only http and https are allowed";
    }
    curl.urlCleanup(handle);
    return parsed;
}

}  // namespace

HttpClient::HttpClient(Engine& engine) : _engine(engine), _libraryFile(CurlLibrary::DefaultName) {}

// Requests still under way are dropped without a callback. The order matters: handles leave
// _multi, the transfers then free them, and _multi goes last, all while _curl can still be called.
HttpClient::~HttpClient() {
    for (auto& [id, transfer] : _transfers) {
        if (transfer->easy && _multi) _curl->multiRemoveHandle(_multi, transfer->easy);
    }
    _transfers.clear();
    if (_multi) _curl->multiCleanup(_multi);
}

// Loads libcurl on the first request and tries only once: after a failure each later call returns
// false with no second log line. _multi stands for the result, as it is set only when both steps
// worked.
bool HttpClient::EnsureLibrary() {
    if (_libraryTried) return _multi != nullptr;
    _libraryTried = true;
    std::string error;
    _curl = CurlLibrary::Load(_libraryFile, error);
    if (!_curl) {
        Log::Error("HTTP: libcurl cannot be loaded (" + error + "); every request fails as offline");
        return false;
    }
    _multi = _curl->multiInit();
    if (!_multi) Log::Error("HTTP: libcurl could not start; every request fails as offline");
    return _multi != nullptr;
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback callback) {
    return Start(std::move(request), std::move(callback), {}, false);
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback callback, const Object& owner) {
    return Start(std::move(request), std::move(callback), Ref<Object>(&owner), true);
}

HttpRequestId HttpClient::Get(std::string url, HttpCallback callback, HttpHeaders headers) {
    return Send({HttpMethod::Get, std::move(url), std::move(headers), {}}, std::move(callback));
}

HttpRequestId HttpClient::PostJson(std::string url, std::string json, HttpCallback callback,
                                   HttpHeaders headers) {
    return Send({HttpMethod::Post, std::move(url), std::move(headers), std::move(json)}, std::move(callback));
}

// A refusal still returns an id and queues an error response, so callers handle failure in one
// place. The callback, owner, sentFrame and method are filled in before the first check that can
// refuse, because Finish reads them.
HttpRequestId HttpClient::Start(HttpRequest request, HttpCallback callback, Ref<Object> owner, bool owned) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = ++_nextId;
    transfer->callback = std::move(callback);
    transfer->owner = std::move(owner);
    transfer->owned = owned;
    transfer->sentFrame = _engine.GetFrameTime().frameCount;
    transfer->deadline = _engine.RealNow() + request.timeout;
    transfer->method = request.method == HttpMethod::Post ? "POST" : "GET";
    transfer->request = std::move(request);
    const HttpRequestId id = transfer->id;
    const HttpRequest& req = transfer->request;

    auto refuse = [&](std::string why) {
        HttpResponse response;
        response.error = std::move(why);
        Finish(std::move(transfer), std::move(response));
        return id;
    };
    if (!EnsureLibrary()) return refuse("libcurl is not available");
    transfer->curl = _curl.get();
    const ParsedUrl url = ParseUrl(*_curl, req.url);
    transfer->host = url.host;
    if (!url.error.empty()) return refuse(url.error);
    // Only a forced None refuses here; without a Reachability system the check is skipped.
    if (auto* reach = _engine.FindSystem<Reachability>();
        reach && reach->Forced() == NetworkReachability::None) {
        return refuse("offline");
    }
    // A line break would start a further header line in the request, and a NUL would cut the text
    // short at c_str() below.
    for (const auto& [name, value] : req.headers) {
        if (name.empty() || HasLineBreakOrNul(name) || HasLineBreakOrNul(value) ||
            name.find(':') != std::string::npos) {
            return refuse("a header name or value holds a line break, a colon in its name, or nothing");
        }
    }
    if (req.method == HttpMethod::Get && !req.body.empty()) {
        return refuse("a GET request cannot carry a body");
    }
    if (!i18n::Utf8::IsValid(req.body)) return refuse("the body is not valid UTF-8");

    const CurlLibrary& curl = *_curl;
    CURL* easy = curl.easyInit();
    if (!easy) return refuse("libcurl could not make a request");
    transfer->easy = easy;
    bool hasContentType = false;
    for (const auto& [name, value] : req.headers) {
        hasContentType = hasContentType || Lower(name) == "content-type";
        transfer->headerList = curl.slistAppend(transfer->headerList, (name + ": " + value).c_str());
    }
    if (req.method == HttpMethod::Post) {
        if (!hasContentType) {
            transfer->headerList =
                curl.slistAppend(transfer->headerList, "Content-Type: application/json; charset=utf-8");
        }
        // Without this libcurl waits for a 100 Continue before larger bodies.
        transfer->headerList = curl.slistAppend(transfer->headerList, "Expect:");
        curl.easySetopt(easy, CURLOPT_POST, 1L);
        // libcurl does not copy POSTFIELDS, so the body must stay untouched in the transfer until
        // the handle is done. The explicit size lets it hold NUL bytes.
        curl.easySetopt(easy, CURLOPT_POSTFIELDS, req.body.data());
        curl.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    }
    // CURLOPT_FOLLOWLOCATION is left at its default, off, so a 302 arrives as an answer with
    // success false.
    curl.easySetopt(easy, CURLOPT_URL, req.url.c_str());
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl.easySetopt(easy, CURLOPT_USERAGENT, "Quadrelle/" QUADRELLE_VERSION);
    // A timeout of 30 gives libcurl 40000 ms while ExpireTimeouts acts at 30 s; a negative one
    // counts as 0 here and gives 10000 ms.
    curl.easySetopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>((std::max(req.timeout, 0.0) + CurlTimeoutSlack) * 1000));
    curl.easySetopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl.easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl.easySetopt(easy, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl.easySetopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl.easySetopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (curl.multiAddHandle(_multi, easy) != CURLM_OK) return refuse("libcurl would not take the request");
    _transfers.emplace(id, std::move(transfer));
    return id;
}

// Takes a transfer out of the map and its handle off _multi, which must happen before the
// destructor frees the handle. The caller becomes sole owner, so a request is not finished twice.
// Null means the id is not under way.
std::unique_ptr<HttpClient::Transfer> HttpClient::Detach(HttpRequestId id) {
    auto it = _transfers.find(id);
    if (it == _transfers.end()) return nullptr;
    auto transfer = std::move(it->second);
    _transfers.erase(it);
    if (transfer->easy && _multi) _curl->multiRemoveHandle(_multi, transfer->easy);
    return transfer;
}

// False when the request was refused, has finished or never existed. On true the callback still
// comes, on a later RunDue, with cancelled set.
bool HttpClient::Cancel(HttpRequestId id) {
    auto transfer = Detach(id);
    if (!transfer) return false;
    HttpResponse response;
    response.cancelled = true;
    response.error = "cancelled";
    Finish(std::move(transfer), std::move(response));
    return true;
}

// Logs the host, not the whole URL. The callback is queued under the frame of sending: a request
// refused in frame 7 is reported in frame 8, while the answer to it, had it been sent and
// collected in frame 9, would run in that same frame's RunDue.
void HttpClient::Finish(std::unique_ptr<Transfer> transfer, HttpResponse response) {
    const std::string label =
        "HTTP " + transfer->method + " " + (transfer->host.empty() ? "?" : transfer->host);
    if (response.success) {
        Log::Info(label + ": " + std::to_string(response.status));
    } else if (response.status != 0) {
        Log::Warning(label + ": status " + std::to_string(response.status));
    } else if (!response.cancelled) {
        Log::Warning(label + " failed: " + response.error);
    }
    auto deliver = [callback = std::move(transfer->callback), response = std::move(response)] {
        if (callback) callback(response);
    };
    if (transfer->owned) {
        // With the owner already gone nothing is queued; one that dies later is caught by RunDue.
        if (const Object* owner = transfer->owner.Get())
            _callbacks.Push(transfer->sentFrame, std::move(deliver), *owner);
    } else {
        _callbacks.Push(transfer->sentFrame, std::move(deliver));
    }
    // The transfer (libcurl handle, header list, request body) is released here.
}

void HttpClient::CollectDone() {
    int queued = 0;
    while (CURLMsg* message = _curl->multiInfoRead(_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* raw = nullptr;
        _curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
        // Read before Detach, since removing a handle from _multi invalidates its message.
        const CURLcode code = message->data.result;
        if (!raw) continue;
        auto transfer = Detach(raw->id);
        HttpResponse response = std::move(transfer->response);
        if (code == CURLE_OK) {
            _curl->easyGetinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.success = response.status >= 200 && response.status < 300;
            if (!response.success) response.error = "HTTP status " + std::to_string(response.status);
        } else {
            // Zero makes Finish log the error text instead of a status.
            response.status = 0;
            response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            response.error =
                transfer->tooLarge ? "the answer is larger than the limit" : _curl->easyStrerror(code);
        }
        Finish(std::move(transfer), std::move(response));
    }
}

// Runs after CollectDone, so an answer completed in the same frame beats its deadline. Ids are
// gathered first because Detach erases from the map being walked.
void HttpClient::ExpireTimeouts() {
    const double now = _engine.RealNow();
    std::vector<HttpRequestId> expired;
    for (const auto& [id, transfer] : _transfers) {
        if (now >= transfer->deadline) expired.push_back(id);
    }
    // Ids grow with each Start, so requests that expire together are reported in sending order.
    std::sort(expired.begin(), expired.end());
    for (HttpRequestId id : expired) {
        auto transfer = Detach(id);
        HttpResponse response;
        response.timedOut = true;
        response.error = "timed out";
        Finish(std::move(transfer), std::move(response));
    }
}

void HttpClient::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Timed) return;
    if (_multi && !_transfers.empty()) {
        int running = 0;
        _curl->multiPerform(_multi, &running);
        CollectDone();
        ExpireTimeouts();
    }
    // Outside the condition above, because refused requests queue callbacks without entering
    // _transfers.
    _callbacks.RunDue(_engine.GetFrameTime().frameCount);
}

}  // namespace engine::device
