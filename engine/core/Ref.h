#pragma once

#include <memory>

namespace engine {

class Object;

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    Object* target = nullptr;
};

// A weak handle to a game object or component: reads as empty once its target is destroyed, so
// "if present" is always a safe test, also for routines and delayed calls that outlive their target.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);  // defined in Object.h, which knows how to reach the token
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : token_(other.Token()) {}

    T* Get() const { return token_ && token_->target ? static_cast<T*>(token_->target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    const std::shared_ptr<LifeToken>& Token() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
