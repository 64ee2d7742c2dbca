/*
 * Runs posted notices one at a time on its own thread, with one mutex guarding the queue and both
 * flags. Destruction drains the queue before joining.
 */
#include "services/ads/network/NoticeThread.h"

namespace trailbus {

NoticeThread::NoticeThread() : thread_([this] { Loop(); }) {}

NoticeThread::~NoticeThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void NoticeThread::Post(std::function<void()> notice) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(notice));
    }
    wake_.notify_one();
}

void NoticeThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last notice may still be running.
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void NoticeThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with nothing left to deliver
        std::function<void()> notice = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        // Unlocked during delivery so a notice can post another.
        lock.unlock();
        notice();
        lock.lock();
        running_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace trailbus
