/*
 * Stores position, rotation and scale relative to the parent and derives the world values from
 * them on demand. Links between transforms are plain pointers held on both sides, parent_ and
 * children_, and SetParent keeps the two in step. A transform refers to its game object and its
 * children without owning them.
 */
#pragma once
// Position, rotation and scale in a parent-child hierarchy. The world is left-handed and Y-up:
// +X right, +Y up, +Z forward. Euler angles are degrees, applied Z, then X, then Y.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // Local values, relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    // Normalized because the rotation math assumes unit length and repeated Rotate calls would
    // otherwise drift.
    void SetLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
    glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = EulerToQuat(degrees); }

    // World values.
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Component-wise product of the scales up the chain; it cannot express the skew that a rotated
    // child gets under an uneven parent scale.
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetPosition(const glm::vec3& worldPosition);
    void SetRotation(const glm::quat& worldRotation);
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    // Moves along the world axes, whatever the parent's rotation or scale.
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates by Euler degrees about the local axes.
    void Rotate(const glm::vec3& degrees) { SetLocalRotation(localRotation_ * EulerToQuat(degrees)); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Applies rotation only, so position and scale do not affect a direction and its length is
    // kept.
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // Refers to the live list, which SetParent and SetSiblingIndex change; copy it before a loop
    // that may call either.
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    // Throws std::out_of_range for a bad index.
    Transform* GetChild(std::size_t index) const { return children_.at(index); }
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;
    // Finds a descendant by name path "a/b/c", or nullptr.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // The count includes this transform, but SetSiblingIndex clamps after taking it out: among 4
    // siblings, 4 becomes 3, the last place.
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class World;
    void DetachChild(Transform* child);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    // The scalar part comes first, so this is the identity rotation.
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace Engine
