// Ray casts, sphere sweeps and overlap tests: trigger volumes counted or not, layer masks,
// distance order, and pointer picking through the camera.
#include <gtest/gtest.h>

#include "common/Errors.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "PhysicsTestWorld.h"

namespace Engine {
namespace {

using namespace PhysicsTesting;

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Along +Z from the origin: a trigger at 3, a solid wall at 6, a second wall at 9.
        zone = Box("Zone", {0, 0, 3}, glm::vec3(1), true);
        wall = Box("Wall", {0, 0, 6}, glm::vec3(1));
        far = Box("FarWall", {0, 0, 9}, glm::vec3(1));
    }
    World world;
    BoxCollider* zone = nullptr;
    BoxCollider* wall = nullptr;
    BoxCollider* far = nullptr;
};

struct TriggerCase {
    QueryTriggerInteraction triggers;
    bool global;  // queriesHitTriggers
    const char* expected;
    float distance;
};

class RayTriggerTest : public QueryTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(RayTriggerTest, RayPastTriggerHitsItOrTheNearerSolidAsAsked) {
    const TriggerCase& c = GetParam();
    Physics::SetQueriesHitTriggers(c.global);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers, c.triggers));
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RayTriggerTest,
                         ::testing::Values(TriggerCase{QueryTriggerInteraction::Collide, false, "Zone", 2.5f},
                                           TriggerCase{QueryTriggerInteraction::Ignore, true, "Wall", 5.5f},
                                           TriggerCase{QueryTriggerInteraction::UseGlobal, true, "Zone", 2.5f},
                                           TriggerCase{QueryTriggerInteraction::UseGlobal, false, "Wall", 5.5f}));

TEST_F(QueryTest, RaycastAllSortedByDistanceAndLimitedByMaskAndLength) {
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, zone);
    EXPECT_EQ(hits[1].collider, wall);
    EXPECT_EQ(hits[2].collider, far);

    // Short ray: only the trigger. Masked layer: the wall is left out.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 4.0f).size(), 1u);
    wall->gameObject()->SetLayer(5);
    hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, ~(1u << 5));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].collider, far);
    // The "Ignore Raycast" layer is left out by default.
    far->gameObject()->SetLayer(Physics::kIgnoreRaycastLayer);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 2u);

    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));  // nothing there
}

TEST_F(QueryTest, SphereCastAndOverlaps) {
    RaycastHit hit;
    // Its front touches the wall's face at z = 5.5 after 5 units.
    ASSERT_TRUE(Physics::SphereCast({0.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, Physics::kInfinity,
                                    Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 5.0f, 0.01f);
    // Beside the line the sphere still catches the wall's edge (at x = 0.5), a little later.
    ASSERT_TRUE(Physics::SphereCast({0.8f, 0, 0}, 0.5f, {0, 0, 1}, hit, Physics::kInfinity,
                                    Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 5.1f, 0.03f);
    EXPECT_FALSE(Physics::SphereCast({3, 0, 0}, 0.5f, {0, 0, 1}, hit));

    std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 4.5f}, 1.2f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], zone);  // centre 1.5 away, the wall's 1.5 too: creation order decides
    EXPECT_EQ(found[1], wall);
    found = Physics::OverlapSphere({0, 0, 4.5f}, 1.2f, Physics::kAllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], wall);
    found = Physics::OverlapBox({0, 0, 8.0f}, {0.2f, 0.2f, 1.7f});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], far);
    EXPECT_TRUE(Physics::OverlapBox({5, 5, 5}, glm::vec3(0.5f)).empty());
}

TEST_F(QueryTest, RayHitsTriangleMeshAndScaledVolumes) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -2, 0});
    ground->AddComponent<MeshCollider>()->sharedMesh = Primitives::Plane(20.0f, 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), ground);
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

    // Scaling the object grows its volume at the next query.
    wall->transform()->SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // So does moving its centre (local units: 1 back is 3 back at this scale).
    wall->center = {0, 0, -1};
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
}

TEST(PhysicsWithoutWorldTest, QueriesFindNothingAndSettingsRefuse) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
    EXPECT_THROW(Physics::SetGravity({0, -1, 0}), Spatium::InvalidOperationError);
}

TEST_F(QueryTest, PointerPicksTheObjectUnderItThroughTheCamera) {
    Camera::SetScreenSize(640, 360);
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 0, -5});
    auto* camera = cameraObject->AddComponent<Camera>();
    SphereCollider* shell = Ball("Shell", {2, 0, 0}, 0.5f);

    RaycastHit hit;
    const glm::vec3 screen = camera->WorldToScreenPoint({2, 0, 0});
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(screen), hit));
    EXPECT_EQ(hit.collider, shell);
    // The middle of the screen looks down +Z at the trigger and walls.
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({320, 180, 0}), hit, Physics::kInfinity,
                                 Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, wall);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Volumes have the sizes their fields say: a small probe just inside or just outside the outline.
struct ShapeCase {
    const char* name;
    glm::vec3 probe;
    bool inside;
};

class ShapeSizeTest : public ::testing::TestWithParam<ShapeCase> {};

void MakeShapes() {
    // A capsule along X, 3 long in all with ends of radius 0.5, scaled up twice along Y.
    GameObject* capsule = GameObject::Create("Capsule");
    auto* c = capsule->AddComponent<CapsuleCollider>();
    c->direction = CapsuleCollider::XAxis;
    c->radius = 0.5f;
    c->height = 3.0f;
    capsule->transform()->SetLocalScale({1, 2, 1});  // across: radius 1
    // A box turned 45 degrees about Y, centred off its object.
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({10, 0, 0});
    box->transform()->SetEulerAngles({0, 45, 0});
    auto* b = box->AddComponent<BoxCollider>();
    b->size = {2, 2, 2};
    b->center = {0, 1, 0};
}

TEST_P(ShapeSizeTest, ProbeInsideOrOutsideTheOutline) {
    World world;
    MakeShapes();
    const ShapeCase& c = GetParam();
    const std::vector<Collider*> found = Physics::OverlapSphere(c.probe, 0.02f);
    const bool hit = !found.empty() && found[0]->gameObject()->name() == std::string(c.name);
    EXPECT_EQ(hit, c.inside) << c.name << " at " << c.probe.x << ", " << c.probe.y << ", " << c.probe.z;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeSizeTest,
    ::testing::Values(ShapeCase{"Capsule", {1.45f, 0, 0}, true},     // end cap reaches 1.5 along X
                      ShapeCase{"Capsule", {1.6f, 0, 0}, false},
                      ShapeCase{"Capsule", {0, 0.95f, 0}, true},     // radius 1 after the Y scale
                      ShapeCase{"Capsule", {1.4f, 0.9f, 0}, false},  // the rounded corner
                      ShapeCase{"Box", {10, 1.95f, 0}, true},        // centre raised by 1: top at 2
                      ShapeCase{"Box", {10, -0.1f, 0}, false},
                      ShapeCase{"Box", {11.35f, 1, 0}, true},        // turned: corner at sqrt 2 along X
                      ShapeCase{"Box", {10.95f, 1, 0.95f}, false}));

struct PlaneCase {
    glm::vec2 probe;
    bool inside;
};

class PlaneShapeTest : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneShapeTest, CapsuleOutlineInThePlane) {
    World world;
    // Vertical, 1 wide and 3 tall: round ends of radius 0.5, straight sides from -1 to 1.
    GameObject* zone = GameObject::Create("Zone");
    auto* capsule = zone->AddComponent<CapsuleCollider2D>();
    capsule->size = {1, 3};
    capsule->isTrigger = true;
    auto* journal = zone->AddComponent<PhysicsTesting::Journal>();
    GameObject* probe = GameObject::Create("Probe");
    probe->transform()->SetPosition({GetParam().probe, 4.0f});  // depth does not matter in the plane
    probe->AddComponent<CircleCollider2D>()->radius = 0.02f;

    PhysicsTesting::Steps(world, 1);

    EXPECT_EQ(journal->Count("TriggerEnter2D:Probe"), GetParam().inside ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaneShapeTest,
                         ::testing::Values(PlaneCase{{0, 1.45f}, true}, PlaneCase{{0, 1.55f}, false},
                                           PlaneCase{{0.45f, 0.9f}, true}, PlaneCase{{0.45f, 1.4f}, false},
                                           PlaneCase{{0.55f, 0}, false}));

}  // namespace
}  // namespace Engine
