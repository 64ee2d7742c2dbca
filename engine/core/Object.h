#pragma once

#include "engine/core/Ref.h"

#include <memory>

namespace engine {

// Base of everything a Ref can point at. Not copyable: identity is the object's address.
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->target = nullptr; }

    const std::shared_ptr<LifeToken>& Token() const { return token_; }

protected:
    // Handles read as empty from here on, even while the object is still being torn down.
    void ReleaseHandles() { token_->target = nullptr; }

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
Ref<T>::Ref(T* target) {
    if (target) token_ = static_cast<const Object*>(target)->Token();
}

}  // namespace engine
