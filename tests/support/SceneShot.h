#pragma once
// The games' scene tests look at rendered frames: a scene run in a window under the offscreen
// driver for some frames of 1/30 s, its last frame saved and read back as pixels.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/render/SceneRenderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Spatium::TestSupport {

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // RGBA rows from the top
    glm::ivec3 At(float fx, float fy) const {  // fractions from the top left
        const int x = static_cast<int>(fx * static_cast<float>(width));
        const int y = static_cast<int>(fy * static_cast<float>(height));
        const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

struct ShotRequest {
    std::string path;   // where the frame is saved (removed first)
    std::string scene;  // the scene to start
    long long frames = 20;
    int width = 960, height = 540;
    bool autoplay = false;                                // the app's --autoplay
    std::function<void(Engine::World&)> registerScenes;  // adds the game's scenes
};

// An empty shot (and a test failure) when there is no picture.
inline Shot RenderShot(const ShotRequest& request) {
    std::filesystem::remove(request.path);
    Engine::AppOptions options;
    options.width = request.width;
    options.height = request.height;
    options.frames = request.frames;
    options.fixedDt = 1.0f / 30.0f;
    options.autoplay = request.autoplay;
    options.screenshot = request.path;
    Engine::App app(options);
    std::string error;
    EXPECT_TRUE(app.Initialise(error)) << error;
    app.SetFrameRenderer(Engine::CreateFrameRenderer(false));
    Engine::World world;
    if (request.registerScenes) request.registerScenes(world);
    {
#if defined(__SANITIZE_ADDRESS__)
        // The graphics driver's own allocations are not ours to check.
        __lsan::ScopedDisabler paused;
#endif
        EXPECT_EQ(app.Run(world, request.scene), 0);
    }
    Shot shot;
    int n = 0;
    unsigned char* data = stbi_load(request.path.c_str(), &shot.width, &shot.height, &n, 4);
    if (!data) {
        ADD_FAILURE() << "no screenshot at " << request.path;
        return shot;
    }
    shot.pixels.assign(data, data + static_cast<std::size_t>(shot.width) * shot.height * 4);
    stbi_image_free(data);
    return shot;
}

}  // namespace Spatium::TestSupport
