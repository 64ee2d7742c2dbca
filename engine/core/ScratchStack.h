#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Working storage for operations that may run again from inside their own callbacks (activating an
// object whose OnEnable activates another). Each run takes a Slice after what the runs around it
// hold and gives it back when it ends, so all of them share one buffer that stops growing once it
// has met the deepest nesting: after that, nothing is allocated.
template <typename T>
class ScratchStack {
public:
    class Slice {
    public:
        explicit Slice(ScratchStack& stack) : items_(stack.items_), base_(items_.size()) {}
        ~Slice() { items_.resize(base_); }
        Slice(const Slice&) = delete;
        Slice& operator=(const Slice&) = delete;

        void push_back(const T& item) { items_.push_back(item); }
        // Indexes stay valid while the slice grows; references may not.
        T& operator[](size_t i) { return items_[base_ + i]; }
        size_t size() const { return items_.size() - base_; }

    private:
        std::vector<T>& items_;
        size_t base_;
    };

    explicit ScratchStack(size_t reserve = 0) { items_.reserve(reserve); }

private:
    std::vector<T> items_;
};

}  // namespace engine
