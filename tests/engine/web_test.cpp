#include "engine/platform/WebRequests.h"

#include "support/TempFolder.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::TempFolder;

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A server on 127.0.0.1 and a port of the system's choosing, answering one connection at a time
// from a fixed table of paths. A stalling answer sends its bytes, then holds the connection open
// until the client gives up or the server stops.
class LocalServer {
public:
    struct Answer {
        std::string bytes;
        bool stall = false;
    };

    explicit LocalServer(std::map<std::string, Answer> answers) : answers_(std::move(answers)) {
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
    ~LocalServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }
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
        auto found = answers_.find(path);
        if (found == answers_.end()) {
            Send(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        Send(client, found->second.bytes);
        if (!found->second.stall) return;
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

    std::map<std::string, Answer> answers_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> stalled_{0};
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on.
uint16_t ClosedPort() {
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

// Waits, dispatching, until `done` holds. The deadline is far beyond any expected wait: it only
// turns a transfer that never ends into a failure instead of a hang.
bool DispatchUntil(WebRequests& web, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        web.DispatchCompleted();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// What one callback saw, and on which thread it ran.
struct Outcome {
    std::optional<WebResponse> response;
    std::thread::id thread;

    WebRequests::Callback Catch() {
        return [this](const WebResponse& r) {
            EXPECT_FALSE(response.has_value()) << "a callback runs once";
            response = r;
            thread = std::this_thread::get_id();
        };
    }
};

// ---------------------------------------------------------------------------------------------
// Fake transport

// Fake addresses are on 127.0.0.1, so that even a fake that failed to hold would not leave this
// machine.
TEST(WebFakeTest, ResultsArriveOnlyInDispatchOnTheCallingThread) {
    TempFolder folder;
    WriteFile(folder.Path() / "served.json", R"({"levels":12})");
    WebRequests web;
    web.ServeText("http://127.0.0.1:9/news.txt", "Road works on route 7");
    web.ServeFile("http://127.0.0.1:9/levels.json", folder.Path() / "served.json");
    web.ServeFile("http://127.0.0.1:9/gone.json", folder.Path() / "missing.json");
    web.FailUrl("http://127.0.0.1:9/down");

    struct Case {
        std::string url;
        bool ok;
        long status;
        std::string bodyOrError;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:9/news.txt", true, 200, "Road works on route 7"},
        {"http://127.0.0.1:9/levels.json", true, 200, R"({"levels":12})"},
        {"http://127.0.0.1:9/gone.json", false, 0, "missing"},
        {"http://127.0.0.1:9/down", false, 0, "http://127.0.0.1:9/down"},
        {"http://127.0.0.1:9/unknown", false, 404, "no fake response"},
    };
    std::vector<Outcome> outcomes(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) web.Get(cases[i].url, outcomes[i].Catch());

    for (const Outcome& outcome : outcomes) EXPECT_FALSE(outcome.response) << "nothing runs before dispatch";
    EXPECT_EQ(web.PendingCount(), cases.size());

    web.DispatchCompleted();
    EXPECT_EQ(web.PendingCount(), 0u);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_TRUE(outcomes[i].response);
        const WebResponse& r = *outcomes[i].response;
        EXPECT_EQ(outcomes[i].thread, std::this_thread::get_id());
        EXPECT_EQ(r.ok, cases[i].ok);
        EXPECT_EQ(r.status, cases[i].status);
        if (cases[i].ok) {
            EXPECT_EQ(r.body, cases[i].bodyOrError);
            EXPECT_EQ(r.error, "");
        } else {
            EXPECT_THAT(r.error, HasSubstr(cases[i].bodyOrError));
        }
    }
}

TEST(WebFakeTest, FakeDownloadReplacesTheFileOnlyWhenItSucceeds) {
    TempFolder folder;
    const fs::path destination = folder.Path() / "level.json";
    WriteFile(destination, "old");
    WebRequests web;
    web.ServeText("http://127.0.0.1:9/level.json", "new level");
    web.FailUrl("http://127.0.0.1:9/down");

    Outcome failed;
    web.Download("http://127.0.0.1:9/down", destination, failed.Catch());
    web.DispatchCompleted();
    ASSERT_TRUE(failed.response);
    EXPECT_FALSE(failed.response->ok);
    EXPECT_EQ(ReadFile(destination), "old");

    Outcome done;
    web.Download("http://127.0.0.1:9/level.json", destination, done.Catch());
    web.DispatchCompleted();
    ASSERT_TRUE(done.response);
    EXPECT_TRUE(done.response->ok) << done.response->error;
    EXPECT_EQ(ReadFile(destination), "new level");
    EXPECT_THAT(folder.Names(), ::testing::ElementsAre("level.json"));
}

TEST(WebRequestsTest, AddressesOtherThanHttpAreRefusedWithoutTheNetwork) {
    WebRequests web;  // no fakes: a request that got through would reach the worker
    const std::vector<std::string> urls = {"ftp://127.0.0.1/levels.json", "file:///etc/hostname",
                                           "127.0.0.1/levels.json",       "javascript:alert(1)",
                                           "httpx://127.0.0.1/",          ""};
    std::vector<Outcome> outcomes(urls.size());
    for (size_t i = 0; i < urls.size(); ++i) web.Get(urls[i], outcomes[i].Catch());
    web.DispatchCompleted();
    for (size_t i = 0; i < urls.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        ASSERT_TRUE(outcomes[i].response) << "refused at once, not after a round trip";
        EXPECT_FALSE(outcomes[i].response->ok);
        EXPECT_EQ(outcomes[i].response->status, 0);
        EXPECT_THAT(outcomes[i].response->error, HasSubstr("only http:// and https://"));
    }
}

// ---------------------------------------------------------------------------------------------
// Through curl, against a server in this test

TEST(WebCurlTest, GetHandsTheAnswerToTheMainThread) {
    LocalServer server({{"/news.txt", {LocalServer::Ok("Bridge open again")}}});
    struct Case {
        std::string url;
        bool ok;
        long status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {server.Url("/news.txt"), true, 200, "Bridge open again"},
        {server.Url("/nothing-here"), false, 404, ""},
        {fmt::format("http://127.0.0.1:{}/news.txt", ClosedPort()), false, 0, ""},
    };
    WebRequests web;
    std::vector<Outcome> outcomes(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) web.Get(cases[i].url, outcomes[i].Catch());
    ASSERT_TRUE(DispatchUntil(web, [&] { return web.PendingCount() == 0; }));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        const WebResponse& r = *outcomes[i].response;
        EXPECT_EQ(outcomes[i].thread, std::this_thread::get_id());
        EXPECT_EQ(r.ok, cases[i].ok);
        EXPECT_EQ(r.status, cases[i].status);
        EXPECT_EQ(r.body, cases[i].body);
        EXPECT_EQ(r.error.empty(), cases[i].ok) << r.error;
    }
}

TEST(WebCurlTest, DownloadLandsWholeOrNotAtAll) {
    LocalServer server({{"/level.json", {LocalServer::Ok(R"({"name":"Quarry"})")}},
                        {"/cut.json", {LocalServer::Truncated(R"({"name":"Qu)")}}});
    TempFolder folder;
    const fs::path destination = folder.Path() / "level.json";
    WriteFile(destination, "old");
    WebRequests web;

    Outcome cut;
    web.Download(server.Url("/cut.json"), destination, cut.Catch());
    ASSERT_TRUE(DispatchUntil(web, [&] { return cut.response.has_value(); }));
    EXPECT_FALSE(cut.response->ok);
    EXPECT_FALSE(cut.response->error.empty());
    EXPECT_EQ(ReadFile(destination), "old");
    EXPECT_THAT(folder.Names(), ::testing::ElementsAre("level.json")) << "no part file is left behind";

    Outcome missingFolder;
    web.Download(server.Url("/level.json"), folder.Path() / "no-such-folder" / "level.json",
                 missingFolder.Catch());
    ASSERT_TRUE(DispatchUntil(web, [&] { return missingFolder.response.has_value(); }));
    EXPECT_FALSE(missingFolder.response->ok);
    EXPECT_THAT(missingFolder.response->error, HasSubstr("no-such-folder"));

    Outcome whole;
    web.Download(server.Url("/level.json"), destination, whole.Catch());
    ASSERT_TRUE(DispatchUntil(web, [&] { return whole.response.has_value(); }));
    EXPECT_TRUE(whole.response->ok) << whole.response->error;
    EXPECT_EQ(whole.response->status, 200);
    EXPECT_EQ(whole.thread, std::this_thread::get_id());
    EXPECT_EQ(ReadFile(destination), R"({"name":"Quarry"})");
    EXPECT_THAT(folder.Names(), ::testing::ElementsAre("level.json"));
}

TEST(WebCurlTest, DownloadInProgressKeepsTheOldFileAndCancellingCleansUp) {
    LocalServer server({{"/slow.json", {LocalServer::Truncated("first part"), true}},
                        {"/news.txt", {LocalServer::Ok("after")}}});
    TempFolder folder;
    const fs::path destination = folder.Path() / "level.json";
    WriteFile(destination, "old");
    WebRequests web;
    web.timeoutSeconds = 600.0f;

    Outcome slow;
    web.Download(server.Url("/slow.json"), destination, slow.Catch());
    ASSERT_TRUE(DispatchUntil(web, [&] { return server.stalled() == 1 && folder.Names().size() == 2; }));
    EXPECT_EQ(ReadFile(destination), "old") << "the part received so far is not under the destination's name";

    web.CancelAll();
    EXPECT_EQ(web.PendingCount(), 0u);
    // The next request can only be answered once the stalled one was aborted.
    Outcome next;
    web.Get(server.Url("/news.txt"), next.Catch());
    ASSERT_TRUE(DispatchUntil(web, [&] { return next.response.has_value(); }));
    EXPECT_EQ(next.response->body, "after");
    EXPECT_FALSE(slow.response) << "a cancelled request's callback never runs";
    EXPECT_EQ(ReadFile(destination), "old");
    EXPECT_THAT(folder.Names(), ::testing::ElementsAre("level.json"));
}

TEST(WebCurlTest, RequestThatGetsNoAnswerTimesOut) {
    LocalServer server({{"/silent", {"", true}}});
    WebRequests web;
    web.timeoutSeconds = 0.2f;
    Outcome silent;
    web.Get(server.Url("/silent"), silent.Catch());
    ASSERT_TRUE(DispatchUntil(web, [&] { return silent.response.has_value(); }));
    EXPECT_FALSE(silent.response->ok);
    EXPECT_THAT(silent.response->error, HasSubstr("timed out"));
}

}  // namespace
}  // namespace engine
