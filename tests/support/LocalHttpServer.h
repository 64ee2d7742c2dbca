#pragma once

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace engine::testing {

// An HTTP server for tests on 127.0.0.1 and a port of the system's choosing, so that tests running
// at the same time never meet. It answers one connection at a time from a table of paths that the
// test may change while the server runs, and counts the requests for each path. A stalling answer
// sends its bytes, then holds the connection open until the client gives up or the server stops.
class LocalHttpServer {
public:
    struct Answer {
        std::string bytes;  // the whole answer: status line, headers and body
        bool stall = false;
    };

    explicit LocalHttpServer(std::map<std::string, Answer> answers = {}) : answers_(std::move(answers)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen on 127.0.0.1: " << std::strerror(errno);
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }

    // Paths without an answer get 404.
    void Set(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    void Remove(const std::string& path) {
        std::lock_guard lock(mutex_);
        answers_.erase(path);
    }
    int RequestCount(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto found = requests_.find(path);
        return found == requests_.end() ? 0 : found->second;
    }
    // How many stalling answers have been sent and are being held.
    int stalled() const { return stalled_; }

    static std::string Ok(std::string_view body) {
        return fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                           body.size(), body);
    }
    // Promises more of the body than it sends.
    static std::string Truncated(std::string_view body) {
        return fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                           body.size() + 100, body);
    }
    // Sends the body without announcing its length, in one chunk.
    static std::string Chunked(std::string_view body) {
        return fmt::format(
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: "
            "close\r\n\r\n{:x}\r\n{}\r\n0\r\n\r\n",
            body.size(), body);
    }

private:
    bool WaitReadable(int fd) const {
        pollfd watched{fd, POLLIN, 0};
        while (!stop_) {
            const int ready = poll(&watched, 1, 10);
            if (ready > 0) return true;
            if (ready < 0 && errno != EINTR) return false;
        }
        return false;
    }

    void Serve() {
        while (WaitReadable(listener_)) {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            Reply(client);
            close(client);
        }
    }

    void Reply(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!WaitReadable(client)) return;
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<size_t>(got));
        }
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Answer answer;
        bool found = false;
        {
            std::lock_guard lock(mutex_);
            ++requests_[path];
            if (auto entry = answers_.find(path); entry != answers_.end()) {
                answer = entry->second;
                found = true;
            }
        }
        if (!found) {
            Send(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        Send(client, answer.bytes);
        if (!answer.stall) return;
        ++stalled_;
        while (WaitReadable(client) && recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        --stalled_;
    }

    static void Send(int client, std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return;
            bytes.remove_prefix(static_cast<size_t>(sent));
        }
    }

    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> requests_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> stalled_{0};
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on: requests to it fail at once, as without a network.
inline uint16_t ClosedLocalPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

}  // namespace engine::testing
