#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

struct WebResponse {
    bool ok = false;    // a 2xx answer that was read (and, for a download, stored) in full
    long status = 0;    // the HTTP status, 0 when no answer came
    std::string body;   // empty for downloads
    std::string error;  // what went wrong, for the log
};

// Web requests run on one worker thread; their callbacks run on the main thread, in
// DispatchCompleted, never inside Get or Download. Every operation here is for the main thread.
// Once a fake response is set up, or StayOffline was called, no request touches the network:
// addresses without a fake response then fail.
class WebRequests {
public:
    using Callback = std::function<void(const WebResponse&)>;

    WebRequests();
    // Cancels what is pending and waits for the worker; a transfer in progress is aborted.
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // The largest answer a request takes unless it asks for another limit.
    static constexpr size_t kDefaultMaxResponseBytes = size_t{16} << 20;

    float timeoutSeconds = 30.0f;  // the longest a request may take from start to end, read per request

    // Only http:// and https:// addresses are fetched; others fail without touching the network.
    // An answer of more than `maxBytes` bytes fails as soon as it is known to be too large, and
    // nothing of it is kept.
    void Get(std::string url, Callback callback, size_t maxBytes = kDefaultMaxResponseBytes);
    // Stores the answer at `destination` only once it arrived in full; the destination's folder
    // must exist. A failed download leaves no file behind and an existing one untouched.
    void Download(std::string url, std::filesystem::path destination, Callback callback,
                  size_t maxBytes = kDefaultMaxResponseBytes);
    // Pending callbacks are dropped, never to run; a transfer in progress is aborted.
    void CancelAll();
    // Requests whose callback has yet to run.
    size_t PendingCount() const { return callbacks_.size(); }

    // Fake responses for tests and headless runs: a file's contents (read at request time), a
    // fixed text, or an address that cannot be reached.
    void ServeFile(std::string url, std::filesystem::path path);
    void ServeText(std::string url, std::string body);
    void FailUrl(std::string url);
    // From now on no request touches the network, fakes or not (headless runs, which must not
    // depend on the machine's connection).
    void StayOffline() { offline_ = true; }

    // Runs the callbacks of requests that finished since the last call; called by the world.
    void DispatchCompleted();

private:
    enum class Kind { Get, Download };
    struct Job {
        uint64_t id;
        Kind kind;
        std::string url;
        std::filesystem::path destination;
        size_t maxBytes;
        long timeoutMilliseconds;
        uint64_t epoch;
    };
    struct Completed {
        uint64_t id;
        WebResponse response;
    };
    struct Fake {
        enum class Kind { File, Text, Failure } kind;
        std::filesystem::path file;
        std::string text;
    };

    void Request(Kind kind, std::string url, std::filesystem::path destination, size_t maxBytes,
                 Callback callback);
    WebResponse AnswerFake(Kind kind, const std::string& url, const std::filesystem::path& destination,
                           size_t maxBytes) const;
    void Finish(uint64_t id, WebResponse response);
    void StartWorker();
    void WorkerLoop();

    // Main thread only.
    std::unordered_map<uint64_t, Callback> callbacks_;
    std::map<std::string, Fake, std::less<>> fakes_;
    bool offline_ = false;
    uint64_t nextId_ = 1;

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Completed> completed_;
    bool stopping_ = false;
    std::atomic<uint64_t> epoch_{0};  // bumped by CancelAll; a transfer of an older epoch aborts
    std::thread worker_;
};

}  // namespace engine
