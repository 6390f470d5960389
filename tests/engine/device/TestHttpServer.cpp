/*
 * Runs a small HTTP server on a loopback port for the client tests. The constructor opens the
 * port, sets the built-in routes and starts one thread, which takes connections one at a time. For
 * each it reads a single request, records it, then sends the fixed reply for that path, holds the
 * socket open or hangs up. Routes and recorded requests are shared with the test's thread under a
 * mutex, and the stop flag ends the loops at destruction.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

namespace engine::testing {
namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One send may take only part of the data, so the loop carries on from the first unsent byte.
// MSG_NOSIGNAL turns writing to a closed connection into an error return; without it SIGPIPE could
// end the test program.
void SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

TestHttpServer::TestHttpServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (_listener < 0) throw std::runtime_error("test server: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so test runs side by side do not clash; getsockname
    // reads the chosen number back below.
    address.sin_port = 0;
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listener, 16) != 0) {
        ::close(_listener);
        throw std::runtime_error("test server: cannot listen on loopback");
    }
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    SetRoute("/ok",
          "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nX-Reply: yes\r\nContent-Length: 5\r\n"
          "Connection: close\r\n\r\nhello",
          false);
    SetRoute("/status/500",
          "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 12\r\nConnection: close\r\n\r\n"
          "server error",
          false);
    SetRoute("/garbage", "this is not HTTP at all\r\n\r\n", false);
    Hang("/hang");
    // Started last, because the thread uses the listener at once and tests expect the routes to be
    // in place.
    _thread = std::thread([this] { Run(); });
}

TestHttpServer::~TestHttpServer() {
    _stop = true;
    // The thread must be finished before the sockets are closed, as it polls the listener and adds
    // to the held list without a lock.
    _thread.join();
    for (int fd : _held) ::close(fd);
    ::close(_listener);
}

// Replaces an earlier route for the same path. The length sent is the body's size in bytes, so
// text with multi-byte characters is measured correctly.
void TestHttpServer::Answer(const std::string& path, int status, std::string body) {
    SetRoute(path,
          "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body,
          false);
}

void TestHttpServer::Hang(const std::string& path) {
    SetRoute(path, "", true);
}

void TestHttpServer::SetRoute(const std::string& path, std::string reply, bool hang) {
    std::lock_guard lock(_mutex);
    _routes[path] = {std::move(reply), hang};
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::vector<TestHttpServer::Received> TestHttpServer::Requests() const {
    // The copy is made under the lock, so a test can walk through it while the thread records more
    // requests.
    std::lock_guard lock(_mutex);
    return _requests;
}

void TestHttpServer::Run() {
    while (!_stop) {
        pollfd listener{_listener, POLLIN, 0};
        // The 10 ms limit brings the loop back to the stop flag; a blocking accept would leave the
        // destructor waiting in join.
        if (::poll(&listener, 1, 10) <= 0) continue;
        const int client = ::accept(_listener, nullptr, nullptr);
        if (client < 0) continue;
        ++_connections;
        Serve(client);
    }
}

void TestHttpServer::Serve(int client) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    // The size of the whole request in bytes, unknown until the headers are complete. With the
    // blank line found at offset 100 and a content length of 20, it is 100 + 4 + 20 = 124; without
    // that header it is 104 and the body is empty.
    std::size_t wanted = std::string::npos;
    char buffer[4096];
    while (!_stop) {
        if (headerEnd == std::string::npos) headerEnd = data.find("\r\n\r\n");
        if (headerEnd != std::string::npos && wanted == std::string::npos) {
            wanted = headerEnd + 4;
            const std::string head = Lower(data.substr(0, headerEnd));
            if (auto at = head.find("content-length:"); at != std::string::npos) {
                // 15 is the length of "content-length:". stoul skips the space after it and stops
                // at the end of the digits.
                wanted += std::stoul(head.substr(at + 15));
            }
        }
        if (wanted != std::string::npos && data.size() >= wanted) break;
        pollfd fd{client, POLLIN, 0};
        if (::poll(&fd, 1, 10) <= 0) continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        // The client has hung up or the read failed before the request was complete, so it is not
        // recorded, though the connection has been counted.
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

    Received request;
    const std::size_t lineEnd = data.find("\r\n");
    const std::string requestLine = data.substr(0, lineEnd);
    const std::size_t space1 = requestLine.find(' ');
    const std::size_t space2 = requestLine.find(' ', space1 + 1);
    request.method = requestLine.substr(0, space1);
    // In "GET /ok HTTP/1.1" the spaces are at 3 and 7, so the path starts at 4 and is 7 - 3 - 1 =
    // 3 characters long.
    request.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
    for (std::size_t at = lineEnd + 2; at < headerEnd;) {
        const std::size_t end = data.find("\r\n", at);
        const std::string line = data.substr(at, end - at);
        if (auto colon = line.find(':'); colon != std::string::npos) {
            std::size_t value = line.find_first_not_of(' ', colon + 1);
            // Names are stored in lower case, so tests look them up that way; a repeated header
            // keeps its last value.
            request.headers[Lower(line.substr(0, colon))] =
                value == std::string::npos ? "" : line.substr(value);
        }
        at = end + 2;
    }
    request.body = data.substr(headerEnd + 4);
    // Routes are matched without the query, while the recorded path keeps it. This has to be taken
    // before the request is moved into the list below.
    const std::string path = request.path.substr(0, request.path.find('?'));
    Route route;
    {
        std::lock_guard lock(_mutex);
        _requests.push_back(std::move(request));
        // The route is copied under the lock, so the reply can be sent without holding up a test
        // that wants the mutex.
        if (auto it = _routes.find(path); it != _routes.end()) route = it->second;
    }
    if (route.hang) {
        // Keeping the socket open leaves the client waiting for an answer; the destructor closes
        // it.
        _held.push_back(client);
        return;
    }
    // An unknown path is hung up on without an answer.
    if (!route.reply.empty()) SendAll(client, route.reply);
    ::close(client);
}

}  // namespace engine::testing
