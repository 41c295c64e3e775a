/*
 * Wraps one Bullet rigid body as a component that forwards velocity, force and sleep calls
 * straight to it. The Bullet body lives in the state object from construction on, so these calls
 * work before the component has joined a physics world. Enabling joins the current world, while
 * disabling and destruction leave the world recorded in the state. Moves are only stored here, as
 * pending targets.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletParts.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace detail {
BodyState::BodyState() {
    // The null motion state means Bullet neither fetches nor reports poses through the body. Mass
    // 1 and inertia (1, 1, 1) are starting values on an empty shape.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &empty, btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
}
}  // namespace detail

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {}

Rigidbody::~Rigidbody() {
    if (state_->physics) state_->physics->Leave(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Join(*this);
}

void Rigidbody::OnDisable() {
    if (state_->physics) state_->physics->Leave(*this);
}

glm::vec3 Rigidbody::velocity() const { return detail::ToGlm(state_->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& v) {
    state_->body->setLinearVelocity(detail::ToBt(v));
    state_->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return detail::ToGlm(state_->body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
    state_->body->setAngularVelocity(detail::ToBt(v));
    state_->body->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody& body = *state_->body;
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(detail::ToBt(force)); break;
        // Bullet divides force by mass, so multiplying first cancels it: 2 on a mass of 3 applies
        // 6 and accelerates by 2.
        case ForceMode::Acceleration: body.applyCentralForce(detail::ToBt(force * mass)); break;
        case ForceMode::Impulse: body.applyCentralImpulse(detail::ToBt(force)); break;
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + detail::ToBt(force)); break;
    }
    body.activate(true);
}

// A pending move target takes precedence over the transform, so a caller reads back what it just
// set.
glm::vec3 Rigidbody::position() const { return state_->movePosition.value_or(transform()->position()); }
glm::quat Rigidbody::rotation() const { return state_->moveRotation.value_or(transform()->rotation()); }

void Rigidbody::MovePosition(const glm::vec3& p) { state_->movePosition = p; }
void Rigidbody::MoveRotation(const glm::quat& q) { state_->moveRotation = glm::normalize(q); }

// A body that merely wants to deactivate still counts as awake.
bool Rigidbody::IsSleeping() const { return state_->body->getActivationState() == ISLAND_SLEEPING; }
void Rigidbody::WakeUp() { state_->body->activate(true); }

}  // namespace Engine
