/*
 * Serves prepared HTTP answers on a loopback port to clients in the same test. The constructor
 * opens the listener and starts one thread, which accepts clients and handles them one after
 * another. The test's thread sets routes and reads the received requests while that thread runs,
 * so both go through the mutex. The destructor raises the stop flag and joins the thread before it
 * closes the sockets.
 */
#include "ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

namespace engine::sdk::testing {
namespace {

// send may take only part of the data, so it repeats from the first unsent byte and gives up on an
// error. MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end
// the process.
void SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

ScriptedHttpServer::ScriptedHttpServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (_listener < 0) throw std::runtime_error("test server: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listener, 16) != 0) {
        ::close(_listener);
        throw std::runtime_error("test server: cannot listen on loopback");
    }
    // The port was left at 0, so the system picked a free one; getsockname reads it back for Url.
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    // Started last, because Run uses the listener at once.
    _thread = std::thread([this] { Run(); });
}

ScriptedHttpServer::~ScriptedHttpServer() {
    _stop = true;
    // The thread uses the listener and the held sockets, so it must have ended before they are
    // closed. Its polls wait 10 ms at most, which keeps the join short.
    _thread.join();
    for (int fd : _held) ::close(fd);
    ::close(_listener);
}

void ScriptedHttpServer::Answer(const std::string& path, int status, std::string body) {
    std::lock_guard lock(_mutex);
    _routes[path] = {status, std::move(body), false};
}

void ScriptedHttpServer::Hang(const std::string& path) {
    std::lock_guard lock(_mutex);
    _routes[path] = {0, "", true};
}

std::string ScriptedHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::vector<ScriptedHttpServer::Received> ScriptedHttpServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

void ScriptedHttpServer::Run() {
    while (!_stop) {
        pollfd listener{_listener, POLLIN, 0};
        if (::poll(&listener, 1, 10) <= 0) continue;
        const int client = ::accept(_listener, nullptr, nullptr);
        if (client >= 0) Serve(client);
    }
}

void ScriptedHttpServer::Serve(int client) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    std::size_t wanted = std::string::npos;
    char buffer[4096];
    while (!_stop) {
        if (headerEnd == std::string::npos) headerEnd = data.find("\r\n\r\n");
        if (headerEnd != std::string::npos && wanted == std::string::npos) {
            // The size to wait for is the header, its 4-byte blank line and the body: a header
            // ending at 100 with a content length of 20 needs 124 bytes. Without that header, the
            // request ends at the blank line.
            wanted = headerEnd + 4;
            std::string head = data.substr(0, headerEnd);
            // Header names ignore case, so a lower-case copy is searched; 15 is the length of
            // "content-length:", and stoul skips the space after it.
            for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (auto at = head.find("content-length:"); at != std::string::npos)
                wanted += std::stoul(head.substr(at + 15));
        }
        if (wanted != std::string::npos && data.size() >= wanted) break;
        pollfd fd{client, POLLIN, 0};
        if (::poll(&fd, 1, 10) <= 0) continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        // A client that leaves before its request is complete is dropped without being recorded.
        if (n <= 0) {
            ::close(client);
            return;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    if (_stop) {
        ::close(client);
        return;
    }
    const std::string line = data.substr(0, data.find("\r\n"));
    const std::size_t space1 = line.find(' ');
    const std::size_t space2 = line.find(' ', space1 + 1);
    // For "GET /config HTTP/1.1" the spaces are at 3 and 11, which gives the method "GET" and the
    // 7 characters "/config".
    Received request{line.substr(0, space1), line.substr(space1 + 1, space2 - space1 - 1),
                     data.substr(headerEnd + 4)};
    Route route;
    {
        std::lock_guard lock(_mutex);
        // Recorded before the route is chosen, so hanging and unknown paths show up in Requests
        // too. The route is copied, so the lock is not held while sending.
        _requests.push_back(request);
        if (auto it = _routes.find(request.path); it != _routes.end()) route = it->second;
    }
    if (route.hang) {
        // The socket stays open without an answer, so the client runs into its own time-out; the
        // destructor closes it.
        _held.push_back(client);
        return;
    }
    SendAll(client, "HTTP/1.1 " + std::to_string(route.status) +
                        " X\r\nContent-Type: application/json\r\nContent-Length: " +
                        std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n" + route.body);
    ::close(client);
}

}  // namespace engine::sdk::testing
