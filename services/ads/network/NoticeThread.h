#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace trailbus {

// The thread the fallback ad network delivers its advert notices on, one after another in the
// order they were posted.
class NoticeThread {
public:
    NoticeThread();
    // Runs what is still queued, then stops the thread.
    ~NoticeThread();
    NoticeThread(const NoticeThread&) = delete;
    NoticeThread& operator=(const NoticeThread&) = delete;

    // Any thread.
    void Post(std::function<void()> notice);
    // Returns once every notice posted before the call has run. Not from the notice thread.
    void WaitIdle();
    bool OnThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool running_ = false;  // a notice is being delivered
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace trailbus
