#pragma once
// Base of everything that lives in a scene (game objects and components). Each object owns a token
// that handles point at; the token is cleared when the object is really destroyed, so a handle to a
// gone object reads as none instead of dangling.
#include <memory>
#include <string>

namespace Engine {

class Object;

struct ObjectToken {
    Object* object = nullptr;
};

class Object {
public:
    Object() : token_(std::make_shared<ObjectToken>(ObjectToken{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->object = nullptr; }

    const std::shared_ptr<ObjectToken>& Token() const { return token_; }

    // True once Destroy was requested; the object itself goes at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    friend class World;
    bool destroyRequested_ = false;

private:
    std::shared_ptr<ObjectToken> token_;
};

}  // namespace Engine
