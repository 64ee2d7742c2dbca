/*
 * Checks web requests first with faked answers and then through curl against a local server. A
 * test starts a Get or Download with a callback from an Outcome, dispatches on its own thread, and
 * reads what the callback recorded. Faked and refused requests need a single dispatch, while real
 * transfers are polled with DispatchUntil because they finish on their own time. Downloads are
 * judged by the destination's contents and by the names left in its folder, which would reveal a
 * leftover part file.
 */
#include "engine/platform/WebRequests.h"

#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ClosedLocalPort;
using ::testing::HasSubstr;
using testing::LocalHttpServer;
using testing::TempFolder;

// The stream is a temporary, so the file is flushed and closed by the time this returns. Binary
// mode keeps line endings as given.
void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as empty text, so a destination that vanished shows up as a
// mismatch with the expected contents.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits, dispatching, until `done` holds. The deadline is far beyond any expected wait: it only
// turns a transfer that never ends into a failure instead of a hang.
bool DispatchUntil(WebRequests& web, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        // Dispatching comes before the check, so a condition on an Outcome sees callbacks that ran
        // in this same round. Both happen on the caller's thread, so the conditions can read
        // outcomes without locking.
        web.DispatchCompleted();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// What one callback saw, and on which thread it ran.
struct Outcome {
    // Stays unset until the callback runs, which lets a test tell "not called" from "called with a
    // failure".
    std::optional<WebResponse> response;
    std::thread::id thread;

    // The callback holds a pointer to this Outcome, so the object must stay alive and must not
    // move until the callback has run or its request has been cancelled.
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
        // The exact body when ok is true; otherwise only a part of the error text, so wording
        // around it may change.
        std::string bodyOrError;
    };
    // A served file that does not exist fails with status 0, like a failed address, while an
    // address with no fake gets a 404. Both kinds of failure have to carry an error text.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:9/news.txt", true, 200, "Road works on route 7"},
        {"http://127.0.0.1:9/levels.json", true, 200, R"({"levels":12})"},
        {"http://127.0.0.1:9/gone.json", false, 0, "missing"},
        {"http://127.0.0.1:9/down", false, 0, "http://127.0.0.1:9/down"},
        {"http://127.0.0.1:9/unknown", false, 404, "no fake response"},
    };
    // Sized up front because the callbacks point into the elements; growing the vector while
    // requests are pending would leave them dangling.
    std::vector<Outcome> outcomes(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) web.Get(cases[i].url, outcomes[i].Catch());

    for (const Outcome& outcome : outcomes) EXPECT_FALSE(outcome.response) << "nothing runs before dispatch";
    // Faked requests count as pending too, until a dispatch hands over their answers.
    EXPECT_EQ(web.PendingCount(), cases.size());

    web.DispatchCompleted();
    EXPECT_EQ(web.PendingCount(), 0u);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        // Stops the test here if the callback did not run, since the next line dereferences the
        // response.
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

    // The failure goes first, while the destination still holds "old", so a download that emptied
    // or replaced the file too early would be noticed.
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
    // Only the destination may remain, so a temporary file left by either download would fail
    // here.
    EXPECT_THAT(folder.Names(), ::testing::ElementsAre("level.json"));
}

TEST(WebFakeTest, FakeAnswersLargerThanTheLimitFail) {
    TempFolder folder;
    const fs::path destination = folder.Path() / "icon.png";
    WriteFile(destination, "old");
    WebRequests web;
    // Eleven bytes against limits of 10 and 11: the first is refused and the second passes, so an
    // answer exactly as long as the limit is still allowed.
    web.ServeText("http://127.0.0.1:9/icon.png", std::string(11, 'x'));

    Outcome get;
    web.Get("http://127.0.0.1:9/icon.png", get.Catch(), 10);
    Outcome download;
    web.Download("http://127.0.0.1:9/icon.png", destination, download.Catch(), 10);
    Outcome fits;
    web.Get("http://127.0.0.1:9/icon.png", fits.Catch(), 11);
    web.DispatchCompleted();
    for (Outcome* refused : {&get, &download}) {
        ASSERT_TRUE(refused->response);
        EXPECT_FALSE(refused->response->ok);
        // A refused answer hands over no body at all, not its first 10 bytes.
        EXPECT_EQ(refused->response->body, "");
        EXPECT_THAT(refused->response->error, HasSubstr("answered with more than 10 bytes"));
    }
    EXPECT_EQ(ReadFile(destination), "old");
    EXPECT_TRUE(fits.response->ok) << fits.response->error;
    EXPECT_EQ(fits.response->body.size(), 11u);
}

TEST(WebRequestsTest, AddressesOtherThanHttpAreRefusedWithoutTheNetwork) {
    WebRequests web;  // no fakes: a request that got through would reach the worker
    // These cover other schemes, an address with no scheme, and "httpx", which would slip through
    // a check that only looked for a leading "http".
    const std::vector<std::string> urls = {"ftp://127.0.0.1/levels.json", "file:///etc/hostname",
                                           "127.0.0.1/levels.json",       "javascript:alert(1)",
                                           "httpx://127.0.0.1/",          ""};
    std::vector<Outcome> outcomes(urls.size());
    for (size_t i = 0; i < urls.size(); ++i) web.Get(urls[i], outcomes[i].Catch());
    // One dispatch with no waiting is enough only if the refusal was queued inside Get itself.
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
    LocalHttpServer server({{"/news.txt", {LocalHttpServer::Ok("Bridge open again")}}});
    struct Case {
        std::string url;
        bool ok;
        long status;
        std::string body;
    };
    // A path the server does not know still yields an HTTP status, 404, whereas a port nobody
    // listens on yields none and leaves the status at 0. Neither is ok, and both must set an
    // error.
    const std::vector<Case> cases = {
        {server.Url("/news.txt"), true, 200, "Bridge open again"},
        {server.Url("/nothing-here"), false, 404, ""},
        {fmt::format("http://127.0.0.1:{}/news.txt", ClosedLocalPort()), false, 0, ""},
    };
    WebRequests web;
    std::vector<Outcome> outcomes(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) web.Get(cases[i].url, outcomes[i].Catch());
    // The requests may finish in any order, so this waits for the pending count to reach zero
    // rather than for one outcome. The loop below relies on it when it dereferences each response
    // unchecked.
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

// Three downloads share one WebRequests: a cut-off answer, a destination in a folder that does not
// exist, and a good one. The order matters, because the old contents can only be checked before
// the last download replaces them, and that last success also shows that earlier failures do not
// disturb later requests.
TEST(WebCurlTest, DownloadLandsWholeOrNotAtAll) {
    LocalHttpServer server({{"/level.json", {LocalHttpServer::Ok(R"({"name":"Quarry"})")}},
                            {"/cut.json", {LocalHttpServer::Truncated(R"({"name":"Qu)")}}});
    TempFolder folder;
    const fs::path destination = folder.Path() / "level.json";
    WriteFile(destination, "old");
    WebRequests web;

    Outcome cut;
    web.Download(server.Url("/cut.json"), destination, cut.Catch());
    ASSERT_TRUE(DispatchUntil(web, [&] { return cut.response.has_value(); }));
    EXPECT_FALSE(cut.response->ok);
    // The server did begin an answer, so the failure has to come from noticing that the body ended
    // early.
    EXPECT_FALSE(cut.response->error.empty());
    EXPECT_EQ(ReadFile(destination), "old");
    EXPECT_THAT(folder.Names(), ::testing::ElementsAre("level.json")) << "no part file is left behind";

    Outcome missingFolder;
    web.Download(server.Url("/level.json"), folder.Path() / "no-such-folder" / "level.json",
                 missingFolder.Catch());
    ASSERT_TRUE(DispatchUntil(web, [&] { return missingFolder.response.has_value(); }));
    EXPECT_FALSE(missingFolder.response->ok);
    // The error must name the path, so a local file problem can be told from a network one.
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

TEST(WebCurlTest, AnswersLargerThanTheLimitFailAndKeepNothing) {
    // The body's length doubles as the limit, so adding "!" makes 1001 bytes, one too many, while
    // the plain body of 1000 just fits.
    const std::string body(1000, 'x');
    // Ok answers state their length ahead of the body, but chunked ones do not, so for those the
    // limit can only be enforced by counting bytes as they arrive. Each kind is tried one byte
    // over and exactly at the limit.
    LocalHttpServer server({{"/announced", {LocalHttpServer::Ok(body + "!")}},
                            {"/unannounced", {LocalHttpServer::Chunked(body + "!")}},
                            {"/exact", {LocalHttpServer::Ok(body)}},
                            {"/exact-unannounced", {LocalHttpServer::Chunked(body)}}});
    TempFolder folder;
    const fs::path destination = folder.Path() / "icon.png";
    WriteFile(destination, "old");
    WebRequests web;

    struct Case {
        std::string path;
        bool download;
        bool ok;
    };
    // Downloads appear only among the refused cases, which is why the destination must still read
    // "old" after the loop.
    const std::vector<Case> cases = {
        {"/announced", false, false},  {"/unannounced", false, false}, {"/announced", true, false},
        {"/unannounced", true, false}, {"/exact", false, true},        {"/exact-unannounced", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.download ? " (download)" : ""));
        Outcome outcome;
        if (c.download)
            web.Download(server.Url(c.path), destination, outcome.Catch(), body.size());
        else
            web.Get(server.Url(c.path), outcome.Catch(), body.size());
        // The outcome lives for one pass of the loop, so its callback has to run before the pass
        // ends.
        ASSERT_TRUE(DispatchUntil(web, [&] { return outcome.response.has_value(); }));
        EXPECT_EQ(outcome.response->ok, c.ok) << outcome.response->error;
        if (c.ok) {
            EXPECT_EQ(outcome.response->body, body);
        } else {
            EXPECT_EQ(outcome.response->body, "");
            EXPECT_THAT(outcome.response->error, HasSubstr("answered with more than 1000 bytes"));
        }
    }
    EXPECT_EQ(ReadFile(destination), "old");
    EXPECT_THAT(folder.Names(), ::testing::ElementsAre("icon.png")) << "no part file is left behind";
}

TEST(WebCurlTest, AnswerAnnouncedAsHugeIsRefusedBeforeItIsRead) {
    // Three gigabytes announced; the server then holds the connection, so only a refusal based on
    // the announced length can end the request before the far-off timeout.
    LocalHttpServer server(
        {{"/huge", {"HTTP/1.1 200 OK\r\nContent-Length: 3221225472\r\nConnection: close\r\n\r\nxx", true}}});
    WebRequests web;
    // Far longer than the 30 seconds DispatchUntil allows, so a request ended only by its timeout
    // would fail the wait below instead of passing by accident.
    web.timeoutSeconds = 600.0f;
    Outcome huge;
    // No limit is passed, so the default applies, and the error has to quote that default.
    web.Get(server.Url("/huge"), huge.Catch());
    ASSERT_TRUE(DispatchUntil(web, [&] { return huge.response.has_value(); }));
    EXPECT_FALSE(huge.response->ok);
    EXPECT_EQ(huge.response->body, "");
    EXPECT_THAT(huge.response->error, HasSubstr(fmt::format("answered with more than {} bytes",
                                                            WebRequests::kDefaultMaxResponseBytes)));
}

// Holds a download halfway, checks that the old file is untouched, then cancels and checks that
// nothing of it remains. A following request on the same object shows that it is still usable
// after CancelAll.
TEST(WebCurlTest, DownloadInProgressKeepsTheOldFileAndCancellingCleansUp) {
    LocalHttpServer server({{"/slow.json", {LocalHttpServer::Truncated("first part"), true}},
                            {"/news.txt", {LocalHttpServer::Ok("after")}}});
    TempFolder folder;
    const fs::path destination = folder.Path() / "level.json";
    WriteFile(destination, "old");
    WebRequests web;
    // Keeps the timeout out of play, so that cancelling is what ends the stalled download.
    web.timeoutSeconds = 600.0f;

    Outcome slow;
    web.Download(server.Url("/slow.json"), destination, slow.Catch());
    // Both conditions are needed: the server has to be holding the connection, and a second name
    // next to level.json shows that the part file exists. Cancelling sooner could pass without
    // there being anything to clean up.
    ASSERT_TRUE(DispatchUntil(web, [&] { return server.stalled() == 1 && folder.Names().size() == 2; }));
    EXPECT_EQ(ReadFile(destination), "old") << "the part received so far is not under the destination's name";

    web.CancelAll();
    // The count drops at once, with no dispatch in between.
    EXPECT_EQ(web.PendingCount(), 0u);
    // The next request can only be answered once the stalled one was aborted.
    Outcome next;
    web.Get(server.Url("/news.txt"), next.Catch());
    ASSERT_TRUE(DispatchUntil(web, [&] { return next.response.has_value(); }));
    EXPECT_EQ(next.response->body, "after");
    // Dispatching went on while the news request was awaited, so a late callback from the
    // cancelled download would have had its chance to run.
    EXPECT_FALSE(slow.response) << "a cancelled request's callback never runs";
    EXPECT_EQ(ReadFile(destination), "old");
    EXPECT_THAT(folder.Names(), ::testing::ElementsAre("level.json"));
}

TEST(WebCurlTest, OfflineRequestsNeverReachTheNetwork) {
    LocalHttpServer server({{"/news.txt", {LocalHttpServer::Ok("Bridge open again")}}});
    WebRequests web;
    // Called before any fake is registered, so the refusal of the first request comes from being
    // offline and not from the presence of fakes. Faked addresses are still answered in this mode.
    web.StayOffline();
    Outcome real;
    web.Get(server.Url("/news.txt"), real.Catch());
    web.ServeText("http://127.0.0.1:9/news.txt", "served");
    Outcome fake;
    web.Get("http://127.0.0.1:9/news.txt", fake.Catch());
    // A single dispatch must deliver both the refusal and the fake answer.
    web.DispatchCompleted();
    ASSERT_TRUE(real.response) << "answered at once, not after a round trip";
    EXPECT_FALSE(real.response->ok);
    EXPECT_THAT(real.response->error, HasSubstr("no fake response"));
    EXPECT_EQ(fake.response->body, "served");
    // The server is running and has this path, so a count of zero shows the request was never sent
    // rather than sent and lost.
    EXPECT_EQ(server.RequestCount("/news.txt"), 0);
}

TEST(WebCurlTest, RequestThatGetsNoAnswerTimesOut) {
    // The server sends nothing and keeps the connection open, so neither an answer nor a closed
    // connection can end the request.
    LocalHttpServer server({{"/silent", {"", true}}});
    WebRequests web;
    // Short enough to keep the test quick and far below the 30-second deadline, so the request's
    // own timeout is what ends the wait.
    web.timeoutSeconds = 0.2f;
    Outcome silent;
    web.Get(server.Url("/silent"), silent.Catch());
    ASSERT_TRUE(DispatchUntil(web, [&] { return silent.response.has_value(); }));
    EXPECT_FALSE(silent.response->ok);
    EXPECT_THAT(silent.response->error, HasSubstr("timed out"));
}

}  // namespace
}  // namespace engine
