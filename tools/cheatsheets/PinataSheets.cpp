// The pinata game: 4 is the player's view under the blindfold, choosing the spot on the axis;
// 0 the replay after a swing, the garden seen from the side with the player and the pinata.
// Over 4: 5 rings the swing button with the key and the controller button. Over 0: 1 rings the
// score and the pinata where it really hung, 2 the round bar, 3 the way along the axis with the
// keys and the stick that move the player.
#include <stdexcept>

#include "GameSheets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "games/common/GameStandIns.h"
#include "games/pinata/PinataController.h"
#include "games/pinata/PinataGameManager.h"
#include "games/pinata/PinataScenes.h"

namespace CheatSheets {
namespace {

Shot PinataShot(int index, long long frames) {
    Shot shot;
    shot.index = index;
    shot.scene = Spatium::kPinataSceneName;
    shot.frames = frames;
    shot.registerScenes = [](Engine::World& world) {
        Spatium::PinataSceneOptions options;
        options.autoplay = true;
        options.autoplayInput = Spatium::BotInputKind::Keyboard;
        options.axis = Spatium::AxisType::X;
        // A fixed order of items: the same first round every time.
        options.adaptivity = std::make_shared<Spatium::InMemoryGameAdaptivity>(3);
        Spatium::RegisterPinataScenes(world, options);
    };
    return shot;
}

}  // namespace

std::vector<Shot> PinataShots() {
    std::vector<Shot> shots;

    Shot blind = PinataShot(4, 600);
    // Half a second into the first choice.
    blind.act = QuitWhen([](Engine::World& world) {
        auto* manager = world.FindObjectOfType<Spatium::PinataGameManager>();
        return manager && manager->GameState() == Spatium::PinataGameManager::PinataGameState::Select;
    }, 15);
    blind.overlays.push_back({5, [](Diagram& d, const View& view) {
        const Box button = view.Ui("SelectButton");
        d.RingAround(button);
        const glm::vec2 keys(button.min.x - 200.0f, (button.min.y + button.max.y) * 0.5f);
        d.KeyCap(keys, {96.0f, 64.0f}, Glyph::Enter);
        d.FaceButtons(keys + glm::vec2(100.0f, 0.0f), 38.0f);
    }});
    shots.push_back(blind);

    Shot replay = PinataShot(0, 104);
    replay.overlays.push_back({1, [](Diagram& d, const View& view) {
        d.RingAround(view.Ui("ScorePanel"));
        auto* controller = view.world().FindObjectOfType<Spatium::PinataController>();
        if (!controller || !controller->pinata()) throw std::runtime_error("no pinata hangs");
        d.Ring(view.Screen(controller->pinata()->transform()->position()), 56.0f);
    }});
    replay.overlays.push_back({2, [](Diagram& d, const View& view) { d.RingAround(view.Ui("RoundPanel")); }});
    replay.overlays.push_back({3, [](Diagram& d, const View& view) {
        // The slider is the axis: the player moves along it.
        const Box slider = view.Ui("HorizontalSlider");
        const float y = slider.min.y - 34.0f;
        d.DoubleArrow({slider.min.x + 10.0f, y}, {slider.max.x - 10.0f, y});
        d.RingAround(slider);
        const glm::vec2 keys(slider.min.x + 70.0f, y - 80.0f);
        d.KeyCap(keys - glm::vec2(28.0f, 0.0f), glm::vec2(52.0f), Glyph::Left);
        d.KeyCap(keys + glm::vec2(28.0f, 0.0f), glm::vec2(52.0f), Glyph::Right);
        d.Stick(keys + glm::vec2(170.0f, 0.0f), 42.0f);
    }});
    shots.push_back(replay);
    return shots;
}

}  // namespace CheatSheets
