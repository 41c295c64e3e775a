// The HUD's top row at the window shapes players use: round, timer and lives side by side, none
// over another, all inside the window, the timer still wide enough to read.
#include "games/dart/DartHud.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/RectTransform.h"

namespace Spatium {
namespace {

TEST(DartHud, TopRowPanelsStayApartAtEveryWindowShape) {
    const glm::vec2 sizes[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {800, 600}, {1280, 1024}, {640, 480}};
    for (const glm::vec2 size : sizes) {
        const std::string shape = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
        SCOPED_TRACE(shape);
        Engine::InputManager::Instance().SetScreenSize(size);
        Engine::World world;
        DartHud hud({});
        world.RunFrame(1.0f / 30.0f);
        std::vector<Engine::Rect> row;
        for (const char* name : {"RoundPanel", "Timer", "LivesPanel"}) {
            Engine::GameObject* panel = world.Find(name);
            ASSERT_NE(panel, nullptr) << name;
            row.push_back(Engine::RectOf(panel)->ScreenRect());
        }
        for (std::size_t i = 0; i < row.size(); ++i) {
            EXPECT_GE(row[i].x, 0.0f) << i;
            EXPECT_LE(row[i].x + row[i].width, size.x) << i;
            if (i + 1 < row.size()) {
                EXPECT_LT(row[i].x + row[i].width, row[i + 1].x) << i << " runs into " << i + 1;
            }
        }
        // The seconds (140 units at the right) and a bar beside them still fit.
        EXPECT_GE(row[1].width, row[0].height * 4.0f);
    }
    Engine::InputManager::Instance().SetScreenSize({1280.0f, 720.0f});
}

}  // namespace
}  // namespace Spatium
