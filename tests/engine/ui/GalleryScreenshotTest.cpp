// The widget gallery drawn in a real window under SDL's offscreen driver: in the PNG the selected
// button is visibly highlighted against a normal one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stb/stb_image.h>

#include "support/TempFolder.h"
#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/ui/CustomInputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetGallery.h"

namespace {

using namespace Engine;

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    glm::ivec3 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

Png Load(const std::string& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
    if (data) {
        png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
        stbi_image_free(data);
    }
    return png;
}

TEST(GalleryScreenshot, SelectedButtonIsHighlighted) {
    const std::string path = std::string(SPATIUM_BINARY_DIR) + "/widget-gallery.png";
    std::filesystem::remove(path);
    // The keyboard is in charge: the gallery's first selection stays.
    CustomInputModule::useKeyboardControllerNavigation = [] { return true; };
    Rect settingsRect, playRect;
    Testing::TempFolder data;
    {
        AppOptions options;
        options.frames = 4;
        options.fixedDt = 1.0f / 60.0f;
        options.screenshot = path;
        options.dataDir = data.Path().string();
        App app(options);
        std::string error;
        ASSERT_TRUE(app.Initialise(error)) << error;
        World world;
        RegisterWidgetGalleryScene(world);
        Subscription grab = app.onFrameDrawn.Subscribe([&] {
            if (GameObject* s = world.Find("Settings Button")) settingsRect = RectOf(s)->ScreenRect();
            if (GameObject* p = world.Find("Play Button")) playRect = RectOf(p)->ScreenRect();
        });
        ASSERT_EQ(app.Run(world, kWidgetGalleryScene), 0);
    }
    CustomInputModule::useKeyboardControllerNavigation = nullptr;

    const Png png = Load(path);
    ASSERT_GT(png.width, 0) << "no screenshot at " << path;
    ASSERT_GT(settingsRect.width, 0.0f);
    // Sample beside the label, inside the button.
    const auto sample = [&](const Rect& r) {
        return png.At(static_cast<int>(r.x + 10.0f), static_cast<int>(r.y + r.height * 0.5f));
    };
    const glm::ivec3 selected = sample(settingsRect);
    const glm::ivec3 normal = sample(playRect);
    // The normal button is blue; the selected one turns warm (red above blue).
    EXPECT_GT(normal.b, normal.r) << normal.r << "," << normal.g << "," << normal.b;
    EXPECT_GT(selected.r, selected.b) << selected.r << "," << selected.g << "," << selected.b;
}

}  // namespace
