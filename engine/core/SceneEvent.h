#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A list of callbacks that a scene wires up: button clicks, animation events, waypoint arrivals.
// A listener may carry a label naming the operation it stands for, so tools can find a button by
// what it does. Listeners added while the event is being invoked are first called on the next
// invoke; listeners removed during it are not called again.
template <class... Args>
class SceneEvent {
public:
    using Callback = std::function<void(Args...)>;
    using ListenerId = uint32_t;

    ListenerId AddListener(Callback callback, std::string label = {}) {
        listeners_.push_back({nextId_, std::move(label), std::move(callback)});
        return nextId_++;
    }

    void RemoveListener(ListenerId id) {
        for (Listener& listener : listeners_) {
            if (listener.id == id) listener.callback = nullptr;
        }
        Compact();
    }

    void RemoveAllListeners() {
        for (Listener& listener : listeners_) listener.callback = nullptr;
        Compact();
    }

    void Invoke(Args... args) {
        ++invoking_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (listeners_[i].callback) {
                Callback callback = listeners_[i].callback;  // the listener may remove itself
                callback(args...);
            }
        }
        --invoking_;
        Compact();
    }

    size_t ListenerCount() const {
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                 [](const Listener& l) { return l.callback != nullptr; }));
    }

    bool HasListenerLabelled(std::string_view label) const {
        return std::any_of(listeners_.begin(), listeners_.end(),
                           [&](const Listener& l) { return l.callback && l.label == label; });
    }

private:
    struct Listener {
        ListenerId id;
        std::string label;
        Callback callback;
    };

    void Compact() {
        if (invoking_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !l.callback; });
    }

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    int invoking_ = 0;
};

}  // namespace engine
