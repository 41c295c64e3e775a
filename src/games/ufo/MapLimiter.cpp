/*
 * Start builds the flight limits as child objects: four colliders placed by the x scale of the
 * reference, and a ring of twelve bands given one striped material. The walls follow the size of
 * the reference, while the bands stand at fixed places that fit a size of 30. Each band carries a
 * scroller, which keeps its own offset and writes it to its renderer's material on each update.
 */
#include "games/ufo/MapLimiter.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"

namespace Spatium {

namespace {
struct Band {
    glm::vec3 position;
    float rotationY;
};
// Centres at -10, 0 and 10 with boxes 10 long fill an edge from -15 to 15. The box is long in z,
// so the edges at z = -15 and 15 need the turn of 90.
constexpr Band kStopBandTrans[MapLimiter::bandNum] = {
    {{-10, 3.5f, -15}, 90}, {{0, 3.5f, -15}, 90}, {{10, 3.5f, -15}, 90}, {{15, 3.5f, -10}, 0},
    {{15, 3.5f, 0}, 0},     {{15, 3.5f, 10}, 0},  {{10, 3.5f, 15}, 90},  {{0, 3.5f, 15}, 90},
    {{-10, 3.5f, 15}, 90},  {{-15, 3.5f, 10}, 0}, {{-15, 3.5f, 0}, 0},   {{-15, 3.5f, -10}, 0},
};

std::shared_ptr<Engine::Texture2D> Stripes() {
    static std::shared_ptr<Engine::Texture2D> texture = [] {
        auto t = std::make_shared<Engine::Texture2D>(16, 2);
        for (int x = 0; x < 16; ++x) {
            for (int y = 0; y < 2; ++y) {
                // Whole division by 4 makes stripes four pixels wide: x = 0 to 3 is yellow, 4 to 7
                // dark, then both again. The alphas are below 255, hence the transparent render
                // mode in Start.
                t->SetPixel(x, y, (x / 4) % 2 == 0 ? glm::u8vec4(255, 200, 40, 150) : glm::u8vec4(30, 30, 30, 110));
            }
        }
        return t;
    }();
    return texture;
}
}  // namespace

void ScrollLevelLimitTexture::Update() {
    // The remainder keeps the offset below one texture width, so at 0.1 per second it starts over
    // after 10 s.
    moveX = std::fmod(moveX + moveTextureSpeedOnX * Engine::Time::deltaTime(), 1.0f);
    if (auto* renderer = gameObject()->GetComponent<Engine::MeshRenderer>(); renderer && renderer->material()) {
        renderer->material()->textureOffset = {moveX, 0.0f};
    }
}

void MapLimiter::Start() {
    const float s = reference ? reference->transform()->lossyScale().x : 30.0f;
    halfSize = 0.5f * s;
    // Four invisible walls just outside the reference box, high enough for any flight.
    const glm::vec3 wallAt[4] = {{0, 0, 0.5f * s + 0.5f}, {0, 0, -0.5f * s - 0.5f}, {0.5f * s + 0.5f, 0, 0},
                                 {-0.5f * s - 0.5f, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject* wall = Engine::GameObject::Create("Wall" + std::to_string(i), gameObject()->transform());
        wall->transform()->SetLocalPosition(wallAt[i]);
        // Walls 2 and 3 stand on the x sides, so their long side is turned to run along z.
        if (i >= 2) wall->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        wall->transform()->SetLocalScale({s + 5.0f, 100.0f, 1.0f});
        wall->SetLayer(kWallLayer);
        wall->AddComponent<Engine::BoxCollider>();
    }
    auto material = Engine::Material::Unlit({1, 1, 1, 1}, "StopBand");
    material->mainTexture = Stripes();
    material->textureScale = {10.0f, 1.0f};
    material->renderMode = Engine::RenderMode::Transparent;
    material->doubleSided = true;
    Engine::GameObject* bands = Engine::GameObject::Create("StopBands", gameObject()->transform());
    for (int i = 0; i < bandNum; ++i) {
        Engine::GameObject* band = Engine::GameObject::Create("Stopband" + std::to_string(i), bands->transform());
        band->transform()->SetLocalPosition(kStopBandTrans[i].position - glm::vec3(0.0f, 3.0f, 0.0f));
        band->transform()->SetLocalEulerAngles({0.0f, kStopBandTrans[i].rotationY, 0.0f});
        // A low band standing on the city's edge, 10 wide, along its local x.
        band->AddComponent<Engine::MeshRenderer>(Engine::Primitives::Box({0.15f, 0.35f, 10.0f}), material);
        band->AddComponent<ScrollLevelLimitTexture>();
    }
}

}  // namespace Spatium
