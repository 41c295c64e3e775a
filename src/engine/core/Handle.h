#pragma once
// Handle<T>: a stored reference to a scene object that reads as none once the object is gone.
#include <memory>

#include "engine/core/Object.h"

namespace Engine {

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {  // NOLINT: implicit on purpose, handles replace raw references
        if (object) token_ = static_cast<const Object*>(object)->Token();
    }

    T* Get() const {
        if (!token_ || !token_->object) return nullptr;
        return static_cast<T*>(token_->object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { token_.reset(); }

private:
    std::shared_ptr<ObjectToken> token_;
};

}  // namespace Engine
