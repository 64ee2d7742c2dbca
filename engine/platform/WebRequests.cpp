/*
 * Runs web requests one after another on a worker thread and hands their answers back through
 * DispatchCompleted, which runs the callbacks on its caller's thread. Request gives each one an
 * id, keeps its callback in callbacks_ and queues a job; WorkerLoop transfers it and puts the
 * response in completed_. Refused and faked requests skip the worker but use the same completed_
 * list. The mutex guards the two queues and stopping_, while epoch_ is atomic so that a running
 * transfer can notice a cancel without the lock.
 */
#include "engine/platform/WebRequests.h"

#include "engine/core/Assert.h"
#include "engine/platform/PartFile.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The casts matter: tolower is undefined for negative char values other than EOF.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool HasWebScheme(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

WebResponse Failure(std::string error, long status = 0) {
    WebResponse response;
    response.status = status;
    response.error = std::move(error);
    return response;
}

std::string TooLarge(std::string_view url, size_t maxBytes) {
    return fmt::format("{} answered with more than {} bytes", url, maxBytes);
}

// Used for faked downloads, which thus replace the destination in the same way as real ones.
WebResponse Store(std::string_view body, const fs::path& destination) {
    std::string error;
    if (!PartFile::WriteWhole(destination, body, error)) return Failure(std::move(error));
    WebResponse response;
    response.ok = true;
    response.status = 200;
    return response;
}

// What curl's callbacks need: where the answer goes, how much of it may come, and whether the
// request was cancelled.
struct TransferTarget {
    // Stays set during a download too, but ReceiveData prefers the file when there is one.
    std::string* body = nullptr;
    PartFile* file = nullptr;
    size_t maxBytes = 0;
    // Never passes maxBytes, so the subtraction in ReceiveData cannot wrap around.
    size_t received = 0;
    // Tells a refusal for size from a failed file write, since curl reports both as a write error.
    bool tooLarge = false;
    const std::atomic<uint64_t>* epoch = nullptr;
    uint64_t requestEpoch = 0;
};

size_t ReceiveData(char* data, size_t size, size_t count, void* user) {
    auto& target = *static_cast<TransferTarget*>(user);
    const size_t bytes = size * count;
    // An answer without a length (chunked) is only found too large while it arrives.
    if (bytes > target.maxBytes - target.received) {
        target.tooLarge = true;
        // Returning fewer bytes than were delivered makes curl abort the transfer.
        return 0;
    }
    target.received += bytes;
    if (target.file) return target.file->Write(data, bytes) ? bytes : 0;
    target.body->append(data, bytes);
    return bytes;
}

// curl calls this regularly during a transfer, and a non-zero result aborts it. The epoch moves on
// when requests are cancelled, so a job stamped with an older one stops here.
int CheckCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& target = *static_cast<const TransferTarget*>(user);
    return target.epoch->load() != target.requestEpoch ? 1 : 0;
}

// One request with curl, on the worker thread. Downloads go to `file`, answers of Get to the body.
WebResponse Transfer(CURL* curl, const std::string& url, PartFile* file, size_t maxBytes,
                     long timeoutMilliseconds, const std::atomic<uint64_t>& epoch, uint64_t requestEpoch) {
    WebResponse response;
    TransferTarget target;
    target.body = &response.body;
    target.file = file;
    target.maxBytes = maxBytes;
    target.epoch = &epoch;
    target.requestEpoch = requestEpoch;
    char curlError[CURL_ERROR_SIZE] = {};
    // Clears the options of the previous request but keeps the handle's open connections for
    // reuse.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are chosen by the server, so the limit to web addresses has to be set for them as
    // well.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which do not work well with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMilliseconds);
    // Refuses an answer whose announced length is too large before any of it is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    // This machine is never reached through a proxy.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Trailbus");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ReceiveData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
    // curl leaves the progress callback uncalled unless this is turned off, and cancelling depends
    // on it.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &target);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);  // the buffer ends with this call
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    // Must come before the write error check: a refusal by ReceiveData also ends in
    // CURLE_WRITE_ERROR, but then the file has no error to report.
    if (code == CURLE_FILESIZE_EXCEEDED || target.tooLarge)
        return Failure(TooLarge(url, maxBytes), response.status);
    if (code == CURLE_WRITE_ERROR && file) return Failure(file->error(), response.status);
    if (code != CURLE_OK) {
        // The buffer holds the more detailed message, but curl does not fill it for every error.
        const char* reason = curlError[0] ? curlError : curl_easy_strerror(code);
        return Failure(fmt::format("could not fetch {}: {}", url, reason), response.status);
    }
    // An error status is a completed transfer for curl. The file is not committed, so an existing
    // destination survives; for Get the body of the error answer stays in the response.
    if (response.status < 200 || response.status >= 300) {
        response.error = fmt::format("{} answered with HTTP status {}", url, response.status);
        return response;
    }
    if (file && !file->Commit()) return Failure(file->error(), response.status);
    response.ok = true;
    return response;
}

}  // namespace

WebRequests::WebRequests() = default;

// Dropping the waiting jobs and moving the epoch on lets the worker finish early. It must be
// joined before the members it uses are destroyed, and callbacks still waiting are not run.
WebRequests::~WebRequests() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        ++epoch_;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void WebRequests::Get(std::string url, Callback callback, size_t maxBytes) {
    Request(Kind::Get, std::move(url), {}, maxBytes, std::move(callback));
}

void WebRequests::Download(std::string url, fs::path destination, Callback callback, size_t maxBytes) {
    Request(Kind::Download, std::move(url), std::move(destination), maxBytes, std::move(callback));
}

void WebRequests::Request(Kind kind, std::string url, fs::path destination, size_t maxBytes,
                          Callback callback) {
    TB_CHECK(callback != nullptr, "a web request needs a callback");
    TB_CHECK(timeoutSeconds > 0.0f, "web requests need a timeout of more than zero seconds");
    const uint64_t id = nextId_++;
    // Stored before any answer can be queued, as DispatchCompleted drops an answer whose id has no
    // callback.
    callbacks_.emplace(id, std::move(callback));
    if (!HasWebScheme(url)) {
        // Even an immediate refusal goes through the queue, so a callback does not run inside Get
        // or Download.
        Finish(id, Failure(fmt::format("refused '{}': only http:// and https:// addresses can be requested",
                                       url)));
        return;
    }
    // A single fake is enough to keep all requests off the network; an address without one then
    // gets a 404.
    if (offline_ || !fakes_.empty()) {
        Finish(id, AnswerFake(kind, url, destination, maxBytes));
        return;
    }
    StartWorker();
    // curl takes 0 as no timeout at all, so 0.0004 seconds, which rounds to 0, becomes 1
    // millisecond.
    const long timeout = std::max(1L, std::lround(timeoutSeconds * 1000.0f));
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, kind, std::move(url), std::move(destination), maxBytes, timeout, epoch_.load()});
    }
    wake_.notify_one();
}

// The job being transferred is no longer in jobs_, so only the new epoch reaches it. Its response
// may still arrive in completed_ later, where it finds no callback and is dropped.
void WebRequests::CancelAll() {
    callbacks_.clear();
    std::lock_guard lock(mutex_);
    jobs_.clear();
    completed_.clear();
    ++epoch_;
}

// Setting up the same address again, with any of the three kinds, replaces the earlier fake.
void WebRequests::ServeFile(std::string url, fs::path path) {
    fakes_.insert_or_assign(std::move(url), Fake{Fake::Kind::File, std::move(path), {}});
}

void WebRequests::ServeText(std::string url, std::string body) {
    fakes_.insert_or_assign(std::move(url), Fake{Fake::Kind::Text, {}, std::move(body)});
}

void WebRequests::FailUrl(std::string url) {
    fakes_.insert_or_assign(std::move(url), Fake{Fake::Kind::Failure, {}, {}});
}

WebResponse WebRequests::AnswerFake(Kind kind, const std::string& url, const fs::path& destination,
                                    size_t maxBytes) const {
    auto found = fakes_.find(url);
    if (found == fakes_.end()) return Failure(fmt::format("no fake response is set up for {}", url), 404);
    const Fake& fake = found->second;
    std::string body;
    switch (fake.kind) {
        case Fake::Kind::Failure:
            return Failure(fmt::format("could not fetch {}: set up to fail", url));
        case Fake::Kind::Text:
            body = fake.text;
            break;
        case Fake::Kind::File: {
            std::ifstream in(fake.file, std::ios::binary);
            if (!in)
                return Failure(fmt::format("the file served for {} is missing: {}", url, fake.file.string()));
            body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            break;
        }
    }
    // Fakes keep to the size limit as well, with the same message as a real transfer.
    if (body.size() > maxBytes) return Failure(TooLarge(url, maxBytes), 200);
    if (kind == Kind::Download) return Store(body, destination);
    WebResponse response;
    response.ok = true;
    response.status = 200;
    response.body = std::move(body);
    return response;
}

void WebRequests::Finish(uint64_t id, WebResponse response) {
    std::lock_guard lock(mutex_);
    completed_.push_back({id, std::move(response)});
}

void WebRequests::DispatchCompleted() {
    std::vector<Completed> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole list lets callbacks run without the lock, which Request and CancelAll
        // need. Answers queued by a callback wait for the next call.
        batch.swap(completed_);
    }
    for (Completed& done : batch) {
        auto found = callbacks_.find(done.id);
        if (found == callbacks_.end()) continue;  // cancelled, possibly by an earlier callback
        // Moved out and erased before the call, because the callback may start or cancel requests
        // and so change callbacks_ while it runs.
        Callback callback = std::move(found->second);
        callbacks_.erase(found);
        callback(done.response);
    }
}

void WebRequests::StartWorker() {
    // The thread starts with the first request that needs the network and then serves all later
    // ones.
    if (worker_.joinable()) return;
    static std::once_flag curlReady;
    // curl's global setup is shared by the process, so it runs once however many WebRequests there
    // are.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { WorkerLoop(); });
}

// Holds the lock except during a transfer, so that requests can be queued or cancelled meanwhile.
// One curl handle serves all jobs.
void WebRequests::WorkerLoop() {
    CURL* curl = curl_easy_init();
    std::unique_lock lock(mutex_);
    while (true) {
        // The condition is tested before sleeping, so a job queued before the worker got here is
        // not missed.
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        WebResponse response;
        // Without a handle each job still gets an answer, so its callback is not left waiting.
        if (!curl) {
            response =
                Failure(fmt::format("could not fetch {}: the web transfer could not be set up", job.url));
        } else if (job.kind == Kind::Download) {
            // Lives only in this block, so an uncommitted hidden file is removed before the
            // response is queued.
            PartFile file(job.destination);
            response = file.isOpen() ? Transfer(curl, job.url, &file, job.maxBytes, job.timeoutMilliseconds,
                                                epoch_, job.epoch)
                                     : Failure(file.error());
        } else {
            response =
                Transfer(curl, job.url, nullptr, job.maxBytes, job.timeoutMilliseconds, epoch_, job.epoch);
        }
        lock.lock();
        completed_.push_back({job.id, std::move(response)});
    }
    lock.unlock();
    if (curl) curl_easy_cleanup(curl);
}

}  // namespace engine
