/*
 * Checks the camera's conversions between world space and pixels in a left-handed world. Screen
 * points have their origin at the bottom left, y grows upwards, and z carries the depth along the
 * view direction in world units. The fixture gives every test a new world with one camera on a
 * 640×360 screen.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is static and shared by cameras, so it is set before each test; the
        // expected centre of 320, 180 depends on it.
        Camera::SetScreenSize(640, 360);
        object = world.CreateObject("Camera");
        camera = object->AddComponent<Camera>();
    }
    World world;
    GameObject* object = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, LeftHandedViewPutsPlusXRightAndPlusYUp) {
    // Looking along +Z from the origin.
    const glm::vec3 right = camera->WorldToScreenPoint({1, 0, 5});
    const glm::vec3 up = camera->WorldToScreenPoint({0, 1, 5});
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 5});
    ExpectNear(centre, {320, 180, 5}, 1e-3f);
    EXPECT_GT(right.x, 320.0f);
    EXPECT_NEAR(right.y, 180.0f, 1e-3f);
    EXPECT_GT(up.y, 180.0f);
    // Turned 90 degrees about Y the camera looks along +X; +Z is then on its left.
    object->transform()->SetEulerAngles({0, 90, 0});
    EXPECT_LT(camera->WorldToScreenPoint({5, 0, 1}).x, 320.0f);
    EXPECT_NEAR(camera->WorldToScreenPoint({5, 0, 0}).z, 5.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        bool orthographic;
        glm::vec4 rect;
        glm::vec3 position;
        glm::vec3 euler;
    };
    const Case cases[] = {
        {false, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {false, {0.5f, 0.25f, 0.5f, 0.5f}, {3, -2, 7}, {20, -35, 10}},
        {true, {0, 0, 1, 1}, {1, 2, 3}, {0, 45, 0}},
        {true, {0.1f, 0.0f, 0.4f, 1.0f}, {0, 5, -5}, {45, 0, 0}},
    };
    // The second case's rect covers x 320 to 640 and y 90 to 270. The pixel 0, 0 lies outside it,
    // so the conversions must carry on beyond the viewport instead of clamping.
    for (const Case& c : cases) {
        camera->orthographic = c.orthographic;
        camera->rect = c.rect;
        object->transform()->SetPosition(c.position);
        object->transform()->SetEulerAngles(c.euler);
        for (const glm::vec3 screen : {glm::vec3(0, 0, 1), glm::vec3(320, 180, 10), glm::vec3(600, 40, 2.5f)}) {
            const glm::vec3 world = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-3f);
            // The ray through the point passes through it.
            const Ray ray = camera->ScreenPointToRay(screen);
            // With a direction of unit length, this projection is the distance along the ray to
            // the point nearest to the world point. If the ray passes through it, GetPoint gives
            // the point back.
            const float along = glm::dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 2e-3f);
        }
    }
}

TEST_F(CameraTest, RenderTextureTargetDecidesThePixelSpace) {
    camera->targetTexture = std::make_shared<RenderTexture>(64, 32);
    // A point on the axis lands at half the texture's size, 32 and 16, and no longer at the centre
    // of the 640×360 screen.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 4}), {32, 16, 4}, 1e-3f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    camera->orthographic = true;
    // A size of 2 shows y from -2 to 2, so these ends land on pixel rows 360 and 0. The two depths
    // differ to show that distance does not change the height.
    camera->orthographicSize = 2.0f;
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 2, 10}).y, 360.0f, 1e-3f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, -2, 1}).y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine
