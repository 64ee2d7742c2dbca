#include "engine/platform/WebRequests.h"

#include "engine/core/Assert.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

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

// A hidden file in the destination's folder that becomes the destination on Commit and is removed
// otherwise, so that nobody ever sees half a download under the destination's name.
class PartFile {
public:
    explicit PartFile(const fs::path& destination) : destination_(destination) {
        if (!destination.has_filename()) {
            error_ = fmt::format("cannot download to '{}': it names no file", destination.string());
            return;
        }
        const fs::path folder = destination.has_parent_path() ? destination.parent_path() : fs::path(".");
        std::string pattern = (folder / ("." + destination.filename().string() + ".part-XXXXXX")).string();
        fd_ = mkstemp(pattern.data());
        if (fd_ < 0) {
            error_ = fmt::format("cannot write into folder '{}': {}", folder.string(), std::strerror(errno));
            return;
        }
        fchmod(fd_, 0644);
        path_ = pattern;
    }
    ~PartFile() {
        if (fd_ >= 0) close(fd_);
        if (!path_.empty()) unlink(path_.c_str());
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

    bool Write(const char* data, size_t size) {
        while (size > 0) {
            const ssize_t written = write(fd_, data, size);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return Failed("cannot write");
            data += written;
            size -= static_cast<size_t>(written);
        }
        return true;
    }

    bool Commit() {
        if (fsync(fd_) != 0) return Failed("cannot write");
        const int fd = std::exchange(fd_, -1);
        if (close(fd) != 0) return Failed("cannot write");
        if (std::rename(path_.c_str(), destination_.c_str()) != 0) return Failed("cannot replace");
        path_.clear();
        return true;
    }

private:
    bool Failed(std::string_view what) {
        error_ = fmt::format("{} '{}': {}", what, destination_.string(), std::strerror(errno));
        return false;
    }

    fs::path destination_;
    fs::path path_;
    int fd_ = -1;
    std::string error_;
};

WebResponse Store(std::string_view body, const fs::path& destination) {
    PartFile file(destination);
    if (!file.isOpen() || !file.Write(body.data(), body.size()) || !file.Commit())
        return Failure(file.error());
    WebResponse response;
    response.ok = true;
    response.status = 200;
    return response;
}

// What curl's callbacks need: where the answer goes, and whether the request was cancelled.
struct TransferTarget {
    std::string* body = nullptr;
    PartFile* file = nullptr;
    const std::atomic<uint64_t>* epoch = nullptr;
    uint64_t requestEpoch = 0;
};

size_t ReceiveData(char* data, size_t size, size_t count, void* user) {
    auto& target = *static_cast<TransferTarget*>(user);
    const size_t bytes = size * count;
    if (target.file) return target.file->Write(data, bytes) ? bytes : 0;
    target.body->append(data, bytes);
    return bytes;
}

int CheckCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& target = *static_cast<const TransferTarget*>(user);
    return target.epoch->load() != target.requestEpoch ? 1 : 0;
}

// One request with curl, on the worker thread. Downloads go to `file`, answers of Get to the body.
WebResponse Transfer(CURL* curl, const std::string& url, PartFile* file, long timeoutMilliseconds,
                     const std::atomic<uint64_t>& epoch, uint64_t requestEpoch) {
    WebResponse response;
    TransferTarget target{&response.body, file, &epoch, requestEpoch};
    char curlError[CURL_ERROR_SIZE] = {};
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMilliseconds);
    // This machine is never reached through a proxy.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Trailbus");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ReceiveData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &target);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);  // the buffer ends with this call
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_WRITE_ERROR && file) return Failure(file->error(), response.status);
    if (code != CURLE_OK) {
        const char* reason = curlError[0] ? curlError : curl_easy_strerror(code);
        return Failure(fmt::format("could not fetch {}: {}", url, reason), response.status);
    }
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

void WebRequests::Get(std::string url, Callback callback) {
    Request(Kind::Get, std::move(url), {}, std::move(callback));
}

void WebRequests::Download(std::string url, fs::path destination, Callback callback) {
    Request(Kind::Download, std::move(url), std::move(destination), std::move(callback));
}

void WebRequests::Request(Kind kind, std::string url, fs::path destination, Callback callback) {
    TB_CHECK(callback != nullptr, "a web request needs a callback");
    TB_CHECK(timeoutSeconds > 0.0f, "web requests need a timeout of more than zero seconds");
    const uint64_t id = nextId_++;
    callbacks_.emplace(id, std::move(callback));
    if (!HasWebScheme(url)) {
        Finish(id, Failure(fmt::format("refused '{}': only http:// and https:// addresses can be requested",
                                       url)));
        return;
    }
    if (!fakes_.empty()) {
        Finish(id, AnswerFake(kind, url, destination));
        return;
    }
    StartWorker();
    const long timeout = std::max(1L, std::lround(timeoutSeconds * 1000.0f));
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, kind, std::move(url), std::move(destination), timeout, epoch_.load()});
    }
    wake_.notify_one();
}

void WebRequests::CancelAll() {
    callbacks_.clear();
    std::lock_guard lock(mutex_);
    jobs_.clear();
    completed_.clear();
    ++epoch_;
}

void WebRequests::ServeFile(std::string url, fs::path path) {
    fakes_.insert_or_assign(std::move(url), Fake{Fake::Kind::File, std::move(path), {}});
}

void WebRequests::ServeText(std::string url, std::string body) {
    fakes_.insert_or_assign(std::move(url), Fake{Fake::Kind::Text, {}, std::move(body)});
}

void WebRequests::FailUrl(std::string url) {
    fakes_.insert_or_assign(std::move(url), Fake{Fake::Kind::Failure, {}, {}});
}

WebResponse WebRequests::AnswerFake(Kind kind, const std::string& url, const fs::path& destination) const {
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
        batch.swap(completed_);
    }
    for (Completed& done : batch) {
        auto found = callbacks_.find(done.id);
        if (found == callbacks_.end()) continue;  // cancelled, possibly by an earlier callback
        Callback callback = std::move(found->second);
        callbacks_.erase(found);
        callback(done.response);
    }
}

void WebRequests::StartWorker() {
    if (worker_.joinable()) return;
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { WorkerLoop(); });
}

void WebRequests::WorkerLoop() {
    CURL* curl = curl_easy_init();
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        WebResponse response;
        if (!curl) {
            response =
                Failure(fmt::format("could not fetch {}: the web transfer could not be set up", job.url));
        } else if (job.kind == Kind::Download) {
            PartFile file(job.destination);
            response = file.isOpen()
                           ? Transfer(curl, job.url, &file, job.timeoutMilliseconds, epoch_, job.epoch)
                           : Failure(file.error());
        } else {
            response = Transfer(curl, job.url, nullptr, job.timeoutMilliseconds, epoch_, job.epoch);
        }
        lock.lock();
        completed_.push_back({job.id, std::move(response)});
    }
    lock.unlock();
    if (curl) curl_easy_cleanup(curl);
}

}  // namespace engine
