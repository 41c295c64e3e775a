// The scene "Game100" rendered under the offscreen driver: the city fills the view and the wanted
// picture shows the wanted person in the colour of the swatch beneath it.
#include "games/ufo/UfoScenes.h"

#include "core/rundata/UfoRunData.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/render/SceneRenderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Spatium {
namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    glm::ivec3 At(float fx, float fy) const {  // fractions from the top left
        const int x = static_cast<int>(fx * static_cast<float>(width));
        const int y = static_cast<int>(fy * static_cast<float>(height));
        const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

int Strongest(const glm::ivec3& c) { return c.r >= c.g && c.r >= c.b ? 0 : (c.g >= c.b ? 1 : 2); }

TEST(UfoScenes, CityAndWantedPictureScreenshot) {
    const std::string path = std::string(SPATIUM_BINARY_DIR) + "/Game100-20.png";
    std::filesystem::remove(path);
    Engine::AppOptions options;
    options.width = 1280;
    options.height = 720;
    options.frames = 20;
    options.fixedDt = 1.0f / 30.0f;
    options.screenshot = path;
    Engine::App app(options);
    std::string error;
    ASSERT_TRUE(app.Initialise(error)) << error;
    app.SetFrameRenderer(Engine::CreateFrameRenderer(false));
    Engine::World world;
    UfoSceneOptions scene;
    scene.record = std::make_shared<UfoRunData>();
    scene.record->seed = 321;
    scene.record->humanGroups = 3;
    RegisterUfoScenes(world, scene);
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler paused;
#endif
        EXPECT_EQ(app.Run(world, kUfoSceneName), 0);
    }
    Shot shot;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &shot.width, &shot.height, &n, 4);
    ASSERT_NE(data, nullptr) << path;
    shot.pixels.assign(data, data + static_cast<std::size_t>(shot.width) * shot.height * 4);
    stbi_image_free(data);

    // The swatch under the picture carries the wanted colour; the picture's middle shows the
    // person in that colour (lit, so only its strongest channel is compared).
    const glm::ivec3 swatch = shot.At(0.078f, 0.25f);
    const glm::ivec3 person = shot.At(0.078f, 0.146f);
    EXPECT_GT(std::max({swatch.r, swatch.g, swatch.b}), 150) << "a bright person colour";
    EXPECT_EQ(Strongest(person), Strongest(swatch)) << "picture " << person.r << "," << person.g << "," << person.b
                                                    << " swatch " << swatch.r << "," << swatch.g << "," << swatch.b;
    // The town under the UFO, not the sky: streets, pavements and roofs are no sky blue.
    int town = 0;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 4; ++j) {
            const glm::ivec3 p = shot.At(0.3f + 0.1f * static_cast<float>(i), 0.45f + 0.12f * static_cast<float>(j));
            if (!(p.b > 180 && p.b > p.r + 40)) ++town;
        }
    }
    EXPECT_GE(town, 16);
}

}  // namespace
}  // namespace Spatium
