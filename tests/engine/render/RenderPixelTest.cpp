// Frames drawn into a real hidden window under SDL's offscreen driver, checked at known pixels.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <imgui.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderShowcase.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/StressScene.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Engine {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

glm::ivec4 ReadPixel(int x, int y) {
    unsigned char p[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

glm::ivec4 PixelAt(const glm::vec3& screen) {
    return ReadPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

std::string Describe(const glm::ivec4& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

void SaveFrame(const std::string& path) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);
    stbi_write_png(path.c_str(), kWidth, kHeight, 4, pixels.data(), kWidth * 4);
}

// Mesa's software driver keeps 112 bytes from the first draw call of a context that it never frees
// (a bare SDL and OpenGL program shows the same). One throw-away frame per context, with leak
// checking paused, keeps that out of the sanitizer's report without hiding our own allocations.
void WarmUpDriver() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler paused;
#endif
    World world;
    world.CreateObject("Camera")->AddComponent<Camera>();
    GameObject* box = world.CreateObject("Box");
    box->transform()->SetPosition({0, 0, 5});
    box->AddComponent<MeshRenderer>(Primitives::Box(), Material::Lit({1, 1, 1, 1}));
    SceneRenderer renderer;
    renderer.RenderFrame(world, 8, 8);
    glFinish();
}

// One hidden window and GL context for the whole suite.
class RenderPixelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AppOptions options;
        options.width = kWidth;
        options.height = kHeight;
        app_ = new App(options);
        std::string error;
        ready_ = app_->Initialise(error);
        if (!ready_) std::fprintf(stderr, "no window: %s\n", error.c_str());
        if (ready_) WarmUpDriver();
    }
    static void TearDownTestSuite() {
        delete app_;
        app_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(ready_) << "the offscreen window did not open";
        ASSERT_EQ(app_->width(), kWidth);
        RenderSettings::Reset();
        renderer = std::make_unique<SceneRenderer>();
    }
    void TearDown() override { RenderSettings::Reset(); }

    void Frames(World& world, int count) {
        for (int i = 0; i < count; ++i) world.RunFrame(1.0f / 60.0f);
    }
    void Draw(World& world) {
        renderer->RenderFrame(world, kWidth, kHeight);
        ASSERT_TRUE(renderer->error().empty()) << renderer->error();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    Camera* MakeCamera(World& world, const glm::vec3& position) {
        GameObject* object = world.CreateObject("Camera");
        object->transform()->SetPosition(position);
        auto* camera = object->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        return camera;
    }
    MeshRenderer* MakeBox(World& world, const glm::vec3& position, std::shared_ptr<Material> material, float size = 1.0f) {
        GameObject* object = world.CreateObject("Box");
        object->transform()->SetPosition(position);
        return object->AddComponent<MeshRenderer>(Primitives::Box(glm::vec3(size)), std::move(material));
    }

    static inline App* app_ = nullptr;
    static inline bool ready_ = false;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(RenderPixelTest, ShowcaseDrawsEachFeatureWhereItBelongs) {
    World world;
    RegisterRenderShowcaseScene(world);
    world.LoadScene(kRenderShowcaseScene);
    Frames(world, 20);
    Draw(world);
    SaveFrame("RenderShowcase.png");  // to look at
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const RenderStats stats = renderer->stats();
    EXPECT_EQ(stats.cameras, 2);
    EXPECT_EQ(stats.lines, 2);
    EXPECT_GT(stats.particles, 60);

    // The unlit red cube covers the centre.
    const glm::ivec4 centre = ReadPixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 200) << Describe(centre);
    EXPECT_LT(centre.g, 40) << Describe(centre);
    EXPECT_LT(centre.b, 40) << Describe(centre);

    // The render texture shows the preview camera's green background near the quad's corner, and
    // its lit white model in the middle.
    GameObject* quad = GameObject::Find("RenderTextureQuad");
    ASSERT_NE(quad, nullptr);
    const glm::vec3 q = quad->transform()->position();
    const glm::ivec4 corner = PixelAt(camera->WorldToScreenPoint(q + glm::vec3(-0.8f, 0.8f, 0.0f)));
    EXPECT_GT(corner.g, 150) << Describe(corner);
    EXPECT_LT(corner.r, 60) << Describe(corner);
    const glm::ivec4 middle = PixelAt(camera->WorldToScreenPoint(q));
    EXPECT_GT(middle.r, 120) << Describe(middle);
    EXPECT_GT(middle.b, 120) << Describe(middle);

    // The object on the hidden layer is absent; a camera that draws that layer shows it in magenta.
    GameObject* hidden = GameObject::Find("HiddenCube");
    ASSERT_NE(hidden, nullptr);
    const glm::vec3 hiddenAt = camera->WorldToScreenPoint(hidden->transform()->position());
    const glm::ivec4 absent = PixelAt(hiddenAt);
    EXPECT_FALSE(absent.r > 200 && absent.b > 200 && absent.g < 60) << Describe(absent);
    camera->cullingMask = 0xFFFFFFFFu;
    Draw(world);
    const glm::ivec4 present = PixelAt(hiddenAt);
    EXPECT_GT(present.r, 200) << Describe(present);
    EXPECT_GT(present.b, 200) << Describe(present);
    EXPECT_LT(present.g, 60) << Describe(present);
}

TEST_F(RenderPixelTest, PlusXAppearsRightOfCentreForACameraLookingAlongPlusZ) {
    World world;
    MakeCamera(world, {0, 0, 0});
    MakeBox(world, {2, 0, 8}, Material::Unlit({0, 1, 0, 1}));
    Draw(world);
    EXPECT_EQ(ReadPixel(kWidth / 2 + 70, kHeight / 2), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(ReadPixel(kWidth / 2 - 70, kHeight / 2), glm::ivec4(0, 0, 0, 255));
}

TEST_F(RenderPixelTest, LightsShadeLitMaterialsAndFogTintsWithDistance) {
    World world;
    RenderSettings::ambientLight = glm::vec3(0.0f);
    MakeCamera(world, {0, 0, 0});
    auto matte = Material::Lit({1, 1, 1, 1});
    matte->specular = 0.0f;
    MakeBox(world, {-1.5f, 0, 6}, matte);
    MakeBox(world, {1.5f, 0, 6}, Material::Unlit({1, 1, 1, 1}));
    Camera* camera = world.FindObjectOfType<Camera>();
    const glm::vec3 lit = camera->WorldToScreenPoint({-1.5f, 0, 5.5f});
    const glm::vec3 unlit = camera->WorldToScreenPoint({1.5f, 0, 5.5f});
    Draw(world);
    EXPECT_EQ(PixelAt(lit), glm::ivec4(0, 0, 0, 255)) << "no light, no ambient";
    EXPECT_EQ(PixelAt(unlit), glm::ivec4(255, 255, 255, 255));

    // A directional light shining along +Z lights the face towards the camera fully.
    GameObject* sun = world.CreateObject("Sun");
    sun->AddComponent<Light>(LightType::Directional)->color = {1.0f, 0.5f, 0.25f};
    Draw(world);
    const glm::ivec4 shaded = PixelAt(lit);
    EXPECT_NEAR(shaded.r, 255, 2) << Describe(shaded);
    EXPECT_NEAR(shaded.g, 128, 3) << Describe(shaded);
    EXPECT_NEAR(shaded.b, 64, 3) << Describe(shaded);

    // A spot light lights inside its cone only.
    sun->GetComponent<Light>()->SetEnabled(false);
    GameObject* spot = world.CreateObject("Spot");
    spot->transform()->SetPosition({-1.5f, 0, 0});
    auto* light = spot->AddComponent<Light>(LightType::Spot);
    light->spotAngle = 10.0f;
    light->range = 20.0f;
    Draw(world);
    EXPECT_GT(PixelAt(lit).r, 200);
    const glm::vec3 edge = camera->WorldToScreenPoint({-1.9f, 0.4f, 5.5f});  // about 6 degrees off its axis
    EXPECT_LT(PixelAt(edge).r, 30) << Describe(PixelAt(edge));
    // Out of its reach, or with the object's layer left out of its mask, it lights nothing.
    light->range = 5.0f;
    Draw(world);
    EXPECT_EQ(PixelAt(lit), glm::ivec4(0, 0, 0, 255));
    light->range = 20.0f;
    light->cullingMask = ~1u;
    Draw(world);
    EXPECT_EQ(PixelAt(lit), glm::ivec4(0, 0, 0, 255));

    // Linear fog: fully fogged past its end distance, even unlit.
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.0f, 0.0f, 1.0f};
    RenderSettings::fogStartDistance = 1.0f;
    RenderSettings::fogEndDistance = 3.0f;
    Draw(world);
    EXPECT_EQ(PixelAt(unlit), glm::ivec4(0, 0, 255, 255));
}

// Shading each object only with the lamps that reach it, drawing the floor in chunks and leaving
// out unused texture and colour work must give the picture of the renderer without them.
TEST_F(RenderPixelTest, StressSceneLooksTheSameWithoutTheShortcuts) {
    World world;
    RegisterStressScene(world);
    world.LoadScene(kStressScene);
    Frames(world, 30);  // particles in flight
    Camera* camera = world.FindObjectsOfType<Camera>().front();
    camera->targetTexture = std::make_shared<RenderTexture>(1280, 720);
    const auto drawn = [&](SceneRenderer& r, int& drawCalls) {
        r.RenderFrame(world, kWidth, kHeight);
        drawCalls = r.stats().drawCalls;
        return camera->targetTexture->ReadPixels();
    };
    int fastCalls = 0;
    int referenceCalls = 0;
    const std::vector<std::uint8_t> fast = drawn(*renderer, fastCalls);
    SceneRenderer reference;
    reference.SetShortcuts(false);
    const std::vector<std::uint8_t> expected = drawn(reference, referenceCalls);
    ASSERT_EQ(fast.size(), std::size_t{1280} * 720 * 4);
    ASSERT_EQ(expected.size(), fast.size());
    EXPECT_GT(fastCalls, referenceCalls) << "the floor was not drawn in chunks";

    // Rounding may move a channel by a level or two here and there; a lamp left out moves many.
    int largest = 0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < fast.size(); ++i) {
        const int d = std::abs(static_cast<int>(fast[i]) - static_cast<int>(expected[i]));
        largest = std::max(largest, d);
        if (d != 0) ++differing;
    }
    EXPECT_LE(largest, 2);
    EXPECT_LE(differing, fast.size() / 1000);
    if (largest > 2) {
        stbi_write_png("StressShortcuts.png", 1280, 720, 4, fast.data(), 1280 * 4);
        stbi_write_png("StressReference.png", 1280, 720, 4, expected.data(), 1280 * 4);
    }
}

TEST_F(RenderPixelTest, TransparentSurfacesBlendOverWhatIsBehind) {
    World world;
    MakeCamera(world, {0, 0, 0});
    MakeBox(world, {0, 0, 10}, Material::Unlit({1, 0, 0, 1}), 4.0f);
    MakeBox(world, {0, 0, 5}, Material::Unlit({1, 1, 1, 0.5f}));
    Draw(world);
    const glm::ivec4 p = ReadPixel(kWidth / 2, kHeight / 2);
    EXPECT_EQ(p.r, 255);
    EXPECT_NEAR(p.g, 128, 2);
    EXPECT_NEAR(p.b, 128, 2);
}

TEST_F(RenderPixelTest, BatchesByMaterialAndSkipsWhatTheCameraCannotSee) {
    World world;
    MakeCamera(world, {0, 0, -30});
    auto red = Material::Lit({1, 0, 0, 1});
    auto blue = Material::Lit({0, 0, 1, 1});
    const auto mesh = Primitives::Box(glm::vec3(0.5f));
    for (int i = 0; i < 100; ++i) {
        MakeBox(world, {static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) - 5.0f, 0}, i % 2 ? red : blue)->mesh = mesh;
    }
    MakeBox(world, {0, 0, -40}, red);   // behind the camera
    MakeBox(world, {500, 0, 0}, blue);  // far off to the side
    Draw(world);
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(renderer->stats().meshesDrawn, 100);
    EXPECT_EQ(renderer->stats().meshesCulled, 2);
}

TEST_F(RenderPixelTest, CamerasDrawInDepthOrderWithinTheirRects) {
    World world;
    Camera* back = MakeCamera(world, {0, 0, 0});
    back->backgroundColor = {1, 0, 0, 1};
    Camera* front = MakeCamera(world, {0, 0, 0});
    front->backgroundColor = {0, 0, 1, 1};
    front->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    front->depth = 1.0f;
    back->depth = 0.0f;
    Draw(world);
    EXPECT_EQ(ReadPixel(100, 100), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(ReadPixel(500, 100), glm::ivec4(0, 0, 255, 255));
    // Swapped depths: the full-screen camera now draws last and covers everything.
    front->depth = -1.0f;
    Draw(world);
    EXPECT_EQ(ReadPixel(500, 100), glm::ivec4(255, 0, 0, 255));
}

TEST_F(RenderPixelTest, EachSubMeshDrawsWithItsOwnMaterialSlot) {
    World world;
    MakeCamera(world, {0, 0, 0});
    // Two squares side by side in one mesh, one sub-mesh each (clockwise as seen from the camera).
    auto mesh = std::make_shared<Mesh>("TwoSquares");
    mesh->SetVertices({{-2, -1, 0}, {-2, 1, 0}, {0, 1, 0}, {0, -1, 0}, {0, -1, 0}, {0, 1, 0}, {2, 1, 0}, {2, -1, 0}});
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    mesh->SetTriangles({4, 5, 6, 4, 6, 7}, 1);
    GameObject* object = world.CreateObject("Squares");
    object->transform()->SetPosition({0, 0, 5});
    auto* renderer3d = object->AddComponent<MeshRenderer>();
    renderer3d->mesh = mesh;
    renderer3d->materials = {Material::Unlit({1, 0, 0, 1}), Material::Unlit({0, 1, 0, 1})};
    Camera* camera = world.FindObjectOfType<Camera>();
    const glm::vec3 left = camera->WorldToScreenPoint({-1, 0, 5});
    const glm::vec3 right = camera->WorldToScreenPoint({1, 0, 5});
    Draw(world);
    EXPECT_EQ(PixelAt(left), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(right), glm::ivec4(0, 255, 0, 255));
    // Without a second slot the second sub-mesh is not drawn; an empty slot draws default white.
    renderer3d->materials = {Material::Unlit({1, 0, 0, 1})};
    Draw(world);
    EXPECT_EQ(PixelAt(right), glm::ivec4(0, 0, 0, 255));
    renderer3d->materials = {nullptr, Material::Unlit({0, 1, 0, 1})};
    RenderSettings::ambientLight = glm::vec3(1.0f);
    Draw(world);
    EXPECT_EQ(PixelAt(left), glm::ivec4(255, 255, 255, 255));
}

TEST_F(RenderPixelTest, TexturesShowRowZeroAtTheTopAndFollowOffsetAndScale) {
    World world;
    Camera* camera = MakeCamera(world, {0, 0, 0});
    // Top row red, green; bottom row blue, white.
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    texture->SetPixel(1, 0, {0, 255, 0, 255});
    texture->SetPixel(0, 1, {0, 0, 255, 255});
    texture->SetPixel(1, 1, {255, 255, 255, 255});
    auto material = Material::Unlit({1, 1, 1, 1});
    material->mainTexture = texture;
    GameObject* quad = world.CreateObject("Quad");
    quad->transform()->SetPosition({0, 0, 2});
    quad->AddComponent<MeshRenderer>(Primitives::Quad(glm::vec2(2.0f)), material);
    const glm::ivec4 red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255), white(255, 255, 255, 255);
    struct Case {
        glm::vec2 offset;
        glm::vec2 scale;
        glm::ivec4 topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {{0, 0}, {1, 1}, red, green, blue, white},
        {{0.5f, 0}, {1, 1}, green, red, white, blue},      // shifted half a picture sideways, repeating
        {{0, 0.5f}, {1, 1}, blue, white, red, green},
        {{0, 0}, {0.5f, 0.5f}, blue, blue, blue, blue},    // the bottom-left quarter stretched
    };
    for (const Case& c : cases) {
        material->textureOffset = c.offset;
        material->textureScale = c.scale;
        Draw(world);
        EXPECT_EQ(PixelAt(camera->WorldToScreenPoint({-0.5f, 0.5f, 2})), c.topLeft);
        EXPECT_EQ(PixelAt(camera->WorldToScreenPoint({0.5f, 0.5f, 2})), c.topRight);
        EXPECT_EQ(PixelAt(camera->WorldToScreenPoint({-0.5f, -0.5f, 2})), c.bottomLeft);
        EXPECT_EQ(PixelAt(camera->WorldToScreenPoint({0.5f, -0.5f, 2})), c.bottomRight);
    }
}

TEST_F(RenderPixelTest, ModelPreviewDrawsOnlyTheModelFramedOverItsBackground) {
    World world;
    Camera* camera = MakeCamera(world, {0, 0, -5});
    camera->backgroundColor = {0, 0, 1, 1};
    // A person-sized capsule with a red unlit head, facing the -Z side; a green box stands near it.
    GameObject* person = world.CreateObject("Person");
    person->transform()->SetPosition({10, 0, 0});
    person->transform()->SetEulerAngles({0, 180, 0});
    person->AddComponent<MeshRenderer>(Primitives::Capsule(0.3f, 1.8f), Material::Lit({1, 1, 1, 1}));
    GameObject* head = world.CreateObject("Head", person->transform());
    head->transform()->SetLocalPosition({0, 0.9f, 0});
    head->AddComponent<MeshRenderer>(Primitives::Sphere(0.25f), Material::Unlit({1, 0, 0, 1}));
    MakeBox(world, {10.6f, 0, 0}, Material::Unlit({0, 1, 0, 1}));

    app_->SetFrameRenderer(std::make_unique<SceneRenderer>());
    const auto picture = ModelPreview::Render(*person, 64, glm::vec4(0.0f));
    app_->SetFrameRenderer(nullptr);
    ASSERT_EQ(picture->width(), 64);
    // Row 0 is the top: the corners stay transparent, the head is red near the top, nothing green.
    EXPECT_EQ(picture->GetPixel(0, 0), glm::u8vec4(0, 0, 0, 0));
    EXPECT_EQ(picture->GetPixel(63, 63), glm::u8vec4(0, 0, 0, 0));
    int red = 0, green = 0;
    int firstRedRow = 64;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const glm::u8vec4 p = picture->GetPixel(x, y);
            if (p.r > 200 && p.g < 50 && p.a == 255) {
                ++red;
                firstRedRow = std::min(firstRedRow, y);
            }
            if (p.g > 200 && p.r < 50) ++green;
        }
    }
    EXPECT_GT(red, 40);
    EXPECT_LT(firstRedRow, 16);
    EXPECT_EQ(green, 0);
    EXPECT_EQ(person->layer(), 0);  // its layer back
    EXPECT_EQ(head->layer(), 0);
    // The main view afterwards is untouched by the preview's camera and light.
    Draw(world);
    EXPECT_EQ(renderer->stats().cameras, 1);
}

// The app draws the scene, then Dear ImGui over it, then saves the screenshot.
TEST(RenderAppTest, ImGuiDrawsOverTheSceneAndTheScreenshotHoldsBoth) {
    AppOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.frames = 3;
    options.fixedDt = 1.0f / 60.0f;
    options.screenshot = "RenderAppScreenshot.png";
    App app(options);
    std::string error;
    ASSERT_TRUE(app.Initialise(error)) << error;
    WarmUpDriver();
    app.SetFrameRenderer(CreateFrameRenderer(false));
    World world;
    world.RegisterScene("Red", [](SceneLoad&) {
        GameObject* camera = GameObject::Create("Camera");
        camera->AddComponent<Camera>()->backgroundColor = {1, 0, 0, 1};
    });
    glm::ivec4 overlay(0), scene(0);
    auto drawOverlay = [] {
        ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(100, 100), IM_COL32(0, 255, 0, 255));
    };
    struct Overlay : Component {
        std::function<void()> draw;
        void Update() override { draw(); }
    };
    GameObject* overlayObject = world.CreateObject("Overlay");
    overlayObject->AddComponent<Overlay>()->draw = drawOverlay;
    world.DontDestroyOnLoad(overlayObject);
    auto token = app.onFrameDrawn.Subscribe([&] {
        overlay = ReadPixel(50, kHeight - 50);  // ImGui's top left is the window's top left
        scene = ReadPixel(kWidth - 50, 50);
    });
    ASSERT_EQ(app.Run(world, "Red"), 0);
    EXPECT_EQ(overlay, glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(scene, glm::ivec4(255, 0, 0, 255));
    int w = 0, h = 0, n = 0;
    EXPECT_NE(stbi_info("RenderAppScreenshot.png", &w, &h, &n), 0);
    EXPECT_EQ(w, kWidth);
}

// Headless runs draw nothing and need no context, yet the scene's components run.
TEST(RenderHeadlessTest, ShowcaseRunsWithTheNullRenderer) {
    auto renderer = CreateFrameRenderer(true);
    auto* null = dynamic_cast<NullRenderer*>(renderer.get());
    ASSERT_NE(null, nullptr);
    World world;
    RegisterRenderShowcaseScene(world);
    world.LoadScene(kRenderShowcaseScene);
    for (int i = 0; i < 10; ++i) {
        world.RunFrame(1.0f / 60.0f);
        renderer->RenderFrame(world, kWidth, kHeight);
    }
    EXPECT_EQ(null->frames(), 10);
    auto* burst = GameObject::Find("Burst")->GetComponent<ParticleSystem>();
    EXPECT_GT(burst->particleCount(), 60);
    auto quad = GameObject::Find("RenderTextureQuad")->GetComponent<MeshRenderer>();
    EXPECT_EQ(quad->material()->mainTexture->GlTexture(), 0u);
}

}  // namespace
}  // namespace Engine
