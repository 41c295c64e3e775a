// The scene "Game100" rendered under the offscreen driver: the city fills the view and the wanted
// picture shows the wanted person in the colour of the swatch beneath it.
#include "games/ufo/UfoScenes.h"

#include "core/rundata/UfoRunData.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/SceneShot.h"

namespace Spatium {
namespace {

using TestSupport::Shot;

int Strongest(const glm::ivec3& c) { return c.r >= c.g && c.r >= c.b ? 0 : (c.g >= c.b ? 1 : 2); }

TEST(UfoScenes, CityAndWantedPictureScreenshot) {
    const std::string path = std::string(SPATIUM_BINARY_DIR) + "/Game100-20.png";
    UfoSceneOptions scene;
    scene.record = std::make_shared<UfoRunData>();
    scene.record->seed = 321;
    scene.record->humanGroups = 3;
    const Shot shot = TestSupport::RenderShot(
        {path, kUfoSceneName, 20, 1280, 720, false, [scene](Engine::World& world) { RegisterUfoScenes(world, scene); }});
    ASSERT_FALSE(shot.pixels.empty()) << path;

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
