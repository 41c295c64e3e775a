#pragma once
// What a collision callback is told: the other volume, its body and object, and the contact points.
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class Collider;
class Collider2D;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // away from the other volume, towards the one that is told
    float separation = 0.0f;  // negative while the volumes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;  // the other volume
    Rigidbody* rigidbody = nullptr;  // the other volume's body, if any
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    glm::vec3 relativeVelocity{0.0f};  // of the other body relative to this one
    std::vector<ContactPoint> contacts;  // empty on exit
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

struct ContactPoint2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float separation = 0.0f;
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
};

struct Collision2D {
    Collider2D* collider = nullptr;  // the other volume
    Collider2D* otherCollider = nullptr;  // the volume that is told
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    glm::vec2 relativeVelocity{0.0f};
    std::vector<ContactPoint2D> contacts;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace Engine
