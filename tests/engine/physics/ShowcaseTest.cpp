// The physics showcase run headless at the fixed step, and the developer view's outlines.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsDebugView.h"
#include "engine/physics/PhysicsShowcase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "PhysicsTestWorld.h"

namespace Engine {
namespace {

using namespace PhysicsTesting;

TEST(PhysicsShowcaseTest, BoxesSlideIntoTheZoneWhichTurnsGreenAndTheLaserEndsAtItsHit) {
    World world;
    RegisterPhysicsShowcaseScene(world);
    world.LoadScene(kPhysicsShowcaseScene);
    world.RunFrame(Time::kFixedDeltaTime);
    GameObject* zone = world.Find("Zone");
    ASSERT_NE(zone, nullptr);
    const glm::vec4 empty = zone->GetComponent<MeshRenderer>()->material()->color;

    Steps(world, 300);  // 6 s

    // Something came to rest inside the zone, and the zone shows it.
    const std::vector<Collider*> inside =
        Physics::OverlapBox(zone->transform()->position(), {1.5f, 0.8f, 1.5f}, glm::quat(1, 0, 0, 0),
                            Physics::kAllLayers, QueryTriggerInteraction::Ignore);
    int bodies = 0;
    for (Collider* c : inside) bodies += c->attachedRigidbody() ? 1 : 0;
    EXPECT_GT(bodies, 0);
    const glm::vec4 now = zone->GetComponent<MeshRenderer>()->material()->color;
    EXPECT_GT(now.g, empty.g);
    EXPECT_LT(now.b, empty.b);

    // The laser's line ends where its ray hits.
    GameObject* laser = world.Find("Laser");
    ASSERT_NE(laser, nullptr);
    auto* line = laser->GetComponent<LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(laser->transform()->position(), laser->transform()->forward(), hit, 40.0f,
                                 Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_LT(glm::length(line->GetPosition(1) - hit.point), 1e-3f);
    EXPECT_NE(hit.collider->gameObject()->name(), "Zone");
}

TEST(PhysicsDebugViewTest, DrawsOneOutlinePerVolumeLoopOnlyWhileVisible) {
    World world;
    Box("Box", {0, 0, 0}, {2, 4, 6});
    Ball("Ball", {5, 0, 0}, 0.5f, true);
    GameObject* disc = GameObject::Create("Disc");
    disc->AddComponent<CircleCollider2D>();
    GameObject* viewObject = GameObject::Create("View");
    auto* view = viewObject->AddComponent<PhysicsDebugView>();
    Steps(world, 1);

    std::vector<PhysicsDebugView::Outline> outlines = PhysicsDebugView::Outlines();
    ASSERT_EQ(outlines.size(), 1u + 3u + 1u);  // box path, three circles, one circle
    // The box's path runs over its corners: every point is a corner of the 2×4×6 box.
    for (const glm::vec3& p : outlines[0].points) {
        EXPECT_NEAR(std::abs(p.x), 1.0f, 1e-5f);
        EXPECT_NEAR(std::abs(p.y), 2.0f, 1e-5f);
        EXPECT_NEAR(std::abs(p.z), 3.0f, 1e-5f);
    }
    EXPECT_NE(outlines[1].color, outlines[0].color);  // the trigger stands out

    auto drawn = [&] {
        int n = 0;
        for (LineRenderer* l : viewObject->GetComponents<LineRenderer>()) n += l->positionCount() > 1 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(drawn(), 0);
    view->visible = true;
    Steps(world, 1);
    EXPECT_EQ(drawn(), 5);
    view->visible = false;
    Steps(world, 1);
    EXPECT_EQ(drawn(), 0);
}

}  // namespace
}  // namespace Engine
