// The random mesh of a scene object: one of the candidates, or a warning when there is none.
#include "games/common/MeshRandomizer.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace Spatium {
namespace {

TEST(MeshRandomizer, GivesTheHolderOneOfTheMeshesWithItsMaterialsAndWarnsWithoutAny) {
    Engine::World world;
    std::vector<std::string> warnings;
    // The sink holds a reference to the local `warnings` and keeps warnings only, so messages of
    // other levels can't upset the counts below. The last line replaces it before `warnings` goes
    // out of scope.
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view message) {
        if (level == Engine::LogLevel::Warning) warnings.emplace_back(message);
    });
    Engine::Random random(3);
    Engine::GameObject* car = Engine::GameObject::Create("Car");
    auto* holder = car->AddComponent<Engine::MeshRenderer>();
    auto* randomizer = car->AddComponent<MeshRandomizer>();
    // It chooses when it wakes: here before it was given any meshes.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.front(), MeshRandomizer::kFailed);
    // Emptied so that the check after the loop sees only what the forty draws log.
    warnings.clear();
    randomizer->random = &random;
    const auto red = Engine::Material::Lit({1, 0, 0, 1});
    // The second entry has no materials, so the loop compares the material for index 0 alone.
    randomizer->meshes = {{Engine::Primitives::Box(), {red}}, {Engine::Primitives::Sphere(), {}}};
    std::set<int> chosen;
    for (int i = 0; i < 40; ++i) {
        const int index = randomizer->Randomize();
        ASSERT_TRUE(index == 0 || index == 1);
        chosen.insert(index);
        EXPECT_EQ(holder->mesh, randomizer->meshes[static_cast<std::size_t>(index)].mesh);
        if (index == 0) {
            EXPECT_EQ(holder->material(), red);
        }
    }
    // Both entries have to turn up. With even odds, forty draws miss one of them about once in
    // 2^39 runs.
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_TRUE(warnings.empty());

    randomizer->meshes.clear();
    // The mesh of the last draw: a failed call returns -1 and warns once, but must not clear what
    // the holder already shows.
    const auto before = holder->mesh;
    EXPECT_EQ(randomizer->Randomize(), -1);
    EXPECT_EQ(holder->mesh, before) << "the holder keeps its mesh";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.front(), MeshRandomizer::kFailed);
    Engine::Log::SetSink({});
}

}  // namespace
}  // namespace Spatium
