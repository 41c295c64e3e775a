// Bodies under the fixed step: falling and resting, stopping at walls, time scale, the body's
// settings, and transforms kept in step both ways.
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Primitives.h"
#include "PhysicsTestWorld.h"

namespace Engine {
namespace {

using namespace PhysicsTesting;

class BodyTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(BodyTest, BoxFallingOntoFloorComesToRestOnIt) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    BoxCollider* box = Box("Box", {0, 3, 0}, glm::vec3(1));
    auto* body = box->gameObject()->AddComponent<Rigidbody>();
    auto* journal = box->gameObject()->AddComponent<Journal>();

    Steps(world, 150);  // 3 s

    // Resting: its bottom on the floor's top, still, not turned.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_GT(std::abs(glm::dot(box->transform()->rotation(), glm::quat(1, 0, 0, 0))), 0.9999f);
    // One landing, then it stays in contact; the contact pushes it up.
    EXPECT_EQ(journal->Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(journal->Count("CollisionExit:Floor"), 0);
    EXPECT_GT(journal->Count("CollisionStay:Floor"), 50);
    ASSERT_GT(journal->lastCollision.contactCount(), 0);
    EXPECT_GT(journal->lastCollision.contacts[0].normal.y, 0.99f);
    // Seen from the box the floor came up at it at about sqrt(2 g 2.5 m).
    EXPECT_NEAR(journal->lastCollision.relativeVelocity.y, 7.0f, 0.3f);
}

TEST_F(BodyTest, BoxComesToRestOnATriangleMesh) {
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshCollider>()->sharedMesh = Primitives::Plane(10.0f, 4);
    BoxCollider* box = Box("Box", {1, 2, 1}, glm::vec3(1));
    box->gameObject()->AddComponent<Rigidbody>();

    Steps(world, 150);

    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
}

// A body pushed into a wall every step stops at the wall's face, whatever the speed.
class WallTest : public BodyTest, public ::testing::WithParamInterface<float> {};

class Push : public Component {
public:
    void FixedUpdate() override {
        auto* body = gameObject()->GetComponent<Rigidbody>();
        glm::vec3 v = body->velocity();
        v.x = speed;
        body->SetVelocity(v);
        farthest = std::max(farthest, transform()->position().x);
    }
    float speed = 0.0f;
    float farthest = -1e9f;
};

TEST_P(WallTest, DrivenBodyStopsAtWallWithoutPassingThrough) {
    const float speed = GetParam();
    Box("Wall", {3.0f, 0, 0}, {0.1f, 4, 4});  // face at x = 2.95
    SphereCollider* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    auto* body = ball->gameObject()->AddComponent<Rigidbody>();
    body->useGravity = false;
    auto* push = ball->gameObject()->AddComponent<Push>();
    push->speed = speed;

    Steps(world, 100);

    EXPECT_NEAR(ball->transform()->position().x, 2.95f - 0.25f, 0.03f);
    EXPECT_LT(push->farthest, 2.95f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WallTest, ::testing::Values(5.0f, 60.0f));

TEST_F(BodyTest, TimeScaleZeroStopsStepping) {
    BoxCollider* box = Box("Box", {0, 3, 0}, glm::vec3(1));
    box->gameObject()->AddComponent<Rigidbody>();
    BoxCollider* trigger = Box("Zone", {0, 3, 0}, glm::vec3(2), true);
    auto* journal = trigger->gameObject()->AddComponent<Journal>();
    Time::SetTimeScale(0.0f);

    Steps(world, 50);

    EXPECT_EQ(box->transform()->position().y, 3.0f);
    EXPECT_TRUE(journal->entries().empty());

    // Half speed: half as many steps in the same frames.
    Time::SetTimeScale(0.5f);
    Steps(world, 10);
    EXPECT_EQ(journal->Count("TriggerEnter:Box"), 1);
    EXPECT_EQ(journal->Count("TriggerStay:Box"), 4);
    Time::SetTimeScale(1.0f);
}

TEST_F(BodyTest, SettingsGravityFreezeAndKinematicMoves) {
    // No gravity: stays where it is.
    BoxCollider* floating = Box("Floating", {0, 5, 0}, glm::vec3(1));
    floating->gameObject()->AddComponent<Rigidbody>()->useGravity = false;
    // Position Y frozen: keeps its height, still slides along X.
    BoxCollider* frozen = Box("Frozen", {5, 5, 0}, glm::vec3(1));
    auto* frozenBody = frozen->gameObject()->AddComponent<Rigidbody>();
    frozenBody->constraints = RigidbodyConstraints::FreezePositionY;
    frozenBody->SetVelocity({1, 0, 0});
    // Kinematic: ignores gravity and goes where MovePosition sends it.
    BoxCollider* lift = Box("Lift", {-5, 0, 0}, glm::vec3(1));
    auto* liftBody = lift->gameObject()->AddComponent<Rigidbody>();
    liftBody->isKinematic = true;

    Steps(world, 10);
    liftBody->MovePosition({-5, 2, 0});
    Steps(world, 40);

    EXPECT_NEAR(floating->transform()->position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(frozen->transform()->position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(frozen->transform()->position().x, 6.0f, 0.05f);
    EXPECT_NEAR(lift->transform()->position().y, 2.0f, 1e-5f);

    // Gravity switched back on at run time: it falls.
    floating->gameObject()->GetComponent<Rigidbody>()->useGravity = true;
    Steps(world, 10);
    EXPECT_LT(floating->transform()->position().y, 4.9f);
}

TEST_F(BodyTest, ScriptThatSetsTransformMovesTheBody) {
    BoxCollider* box = Box("Box", {0, 0, 0}, glm::vec3(1));
    auto* body = box->gameObject()->AddComponent<Rigidbody>();
    body->useGravity = false;
    Steps(world, 2);

    box->transform()->SetPosition({10, 0, 0});
    RaycastHit hit;
    // Found at once where the script put it, before any step...
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // ...and it stays there after steps instead of being pulled back.
    Steps(world, 3);
    EXPECT_NEAR(box->transform()->position().x, 10.0f, 1e-5f);
}

TEST_F(BodyTest, RayFindsAFastBodyWhereTheLastStepLeftIt) {
    BoxCollider* box = Box("Box", {0, 0, 0}, glm::vec3(0.5f));
    auto* body = box->gameObject()->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({100, 0, 0});  // 2 units per step, four times its size
    Steps(world, 5);

    const float x = box->transform()->position().x;
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({x, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, box);
}

TEST_F(BodyTest, VolumeMovedUnderABodyBecomesPartOfIt) {
    BoxCollider* box = Box("Box", {0, 5, 0}, glm::vec3(1));
    auto* body = box->gameObject()->AddComponent<Rigidbody>();
    body->useGravity = false;
    SphereCollider* handle = Ball("Handle", {0, 7, 0}, 0.2f);
    Steps(world, 2);
    EXPECT_EQ(handle->attachedRigidbody(), nullptr);

    handle->transform()->SetParent(box->transform());
    Steps(world, 1);
    EXPECT_EQ(handle->attachedRigidbody(), body);
    // Carried along with the body, not left where it was.
    body->SetVelocity({0, 0, 2});
    Steps(world, 50);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 7, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, handle);
    EXPECT_NEAR(hit.point.z, 2.0f - 0.2f, 0.05f);
}

TEST_F(BodyTest, PlaneBodyMovesOnlyInTheXYPlane) {
    Box("Floor3D", {0, -0.5f, 0}, {10, 1, 10});  // of the other kind: not in its way
    GameObject* object = GameObject::Create("Disc");
    object->transform()->SetPosition({0, 2, 7});
    object->AddComponent<CircleCollider2D>()->radius = 0.5f;
    auto* body = object->AddComponent<Rigidbody>();
    body->SetVelocity({1, 0, 3});
    auto* journal = object->AddComponent<Journal>();
    GameObject* floor = GameObject::Create("Floor2D");
    floor->transform()->SetPosition({0, -2.5f, 0});
    floor->AddComponent<BoxCollider2D>()->size = {20, 1};

    Steps(world, 150);

    const glm::vec3 p = object->transform()->position();
    EXPECT_NEAR(p.y, -1.5f, 0.03f);  // on the plane floor, through the 3D one
    EXPECT_EQ(p.z, 7.0f);            // depth untouched
    EXPECT_GT(p.x, 0.5f);
    // It heard its landing in the plane kind only.
    EXPECT_EQ(journal->Count("CollisionEnter2D:Floor2D"), 1);
    EXPECT_EQ(journal->CountPrefix("CollisionEnter:"), 0);
    ASSERT_GT(journal->lastCollision2D.contactCount(), 0);
    EXPECT_GT(journal->lastCollision2D.contacts[0].normal.y, 0.99f);
    EXPECT_EQ(journal->lastCollision2D.otherCollider, object->GetComponent<CircleCollider2D>());
}

}  // namespace
}  // namespace Engine
