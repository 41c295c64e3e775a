/*
 * Makes the people of one UFO session and recomputes their item parameters from where the UFO is.
 * The constructor fixes the colour counts and text distances, AddMeshes supplies a mesh for a
 * colour, and GenItems turns both into a list of people, which it keeps. GenItems and
 * UpdateItemParameter then share one parameter pass, which writes its results into the people
 * themselves, so holders of the same pointers see the new values. Meshes and seed have to be set
 * before GenItems, because a filled list is never made again.
 */
#include "games/ufo/UfoStage2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "adaptivity/DifficultyMapper.h"
#include "adaptivity/FloatText.h"
#include "common/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Guid.h"
#include "engine/render/Mesh.h"
#include "games/ufo/UfoItemFunctions.h"

namespace Spatium {

using Tarvex::AbilityType;
using Tarvex::AnswerState;
using HC = AdaptivityHuman::HumanColors;

// Sixteen tiles, 10 apart, on the edge of a square from -20 to 20: five in each row at z = -20 and
// z = 20 (corners included) and three in each column between them. The rows are turned by -90, the
// columns by 180. The constructor copies the table, so the setter changes one stage only.
const std::array<UfoStage2D::EnvironmentTile, 16>& UfoStage2D::DefaultEnvironmentPositions() {
    static const std::array<EnvironmentTile, 16> table = {{
        {{-20, 0, -20}, -90}, {{-10, 0, -20}, -90}, {{0, 0, -20}, -90},  {{10, 0, -20}, -90},
        {{20, 0, -20}, -90},  {{20, 0, -10}, 180},  {{20, 0, 0}, 180},   {{20, 0, 10}, 180},
        {{20, 0, 20}, -90},   {{10, 0, 20}, -90},   {{0, 0, 20}, -90},   {{-10, 0, 20}, -90},
        {{-20, 0, 20}, -90},  {{-20, 0, -10}, 180}, {{-20, 0, 0}, 180},  {{-20, 0, 10}, 180},
    }};
    return table;
}

// A 3 by 3 grid with a spacing of 10, centre first. The size of the stage's copy also goes into
// the item parameters as p[4].
const std::array<glm::vec3, 9>& UfoStage2D::DefaultBlockPositions() {
    static const std::array<glm::vec3, 9> table = {{{0, 0, 0},
                                                    {10, 0, 0},
                                                    {-10, 0, 0},
                                                    {0, 0, 10},
                                                    {0, 0, -10},
                                                    {10, 0, 10},
                                                    {10, 0, -10},
                                                    {-10, 0, 10},
                                                    {-10, 0, -10}}};
    return table;
}

// The match is exact. The numbers don't follow the constructor's parameters: "Human_002" is green,
// while the second parameter is yellow.
std::optional<HC> UfoStage2D::ColorOfMeshName(const std::string& name) {
    if (name == "Human_001") return HC::RED;
    if (name == "Human_002") return HC::GREEN;
    if (name == "Human_003") return HC::YELLOW;
    if (name == "Human_004") return HC::LIGHT_BLUE;
    if (name == "Human_005") return HC::DARK_BLUE;
    return std::nullopt;
}

UfoStage2D::UfoStage2D(std::int32_t red, std::int32_t yellow, std::int32_t green, std::int32_t darkBlue,
                       std::int32_t lightBlue, float textMaxDistance, float textStepDistance, float textMinDistance)
    : cityEnvironmentPositions(DefaultEnvironmentPositions()), cityBlockPositions(DefaultBlockPositions()) {
    // GenItems walks this list in order, drawing positions and numbering people as it goes, so
    // another order gives another crowd for the same seed.
    colorDistribution = {{HC::RED, red}, {HC::YELLOW, yellow}, {HC::GREEN, green}, {HC::DARK_BLUE, darkBlue},
                         {HC::LIGHT_BLUE, lightBlue}};
    hideDistanceTextMaxDistance = textMaxDistance;
    hideDistanceTextMinDistance = textMinDistance;
    hideDistanceTextStepDistance = textStepDistance;
    // The denominator of each colour's share. It also counts colours that get no mesh later.
    humanCount = red + yellow + green + darkBlue + lightBlue;
    // The seed is still 0 here (the generator sets it afterwards), so equal settings give equal
    // identifiers in every run. Floats in the C locale: the identifier is stored data.
    using Tarvex::FloatText::Shortest;
    // The setter keeps the first value that isn't empty, so this call settles the identifier and
    // later calls change nothing.
    TaskId(stageIdprefix + "_" + std::to_string(seed) + "_" + std::to_string(red) + "_" + std::to_string(yellow) +
           "_" + std::to_string(green) + "_" + std::to_string(darkBlue) + "_" + std::to_string(lightBlue) + "_" +
           Shortest(textMaxDistance) + "_" + Shortest(textStepDistance) + "_" + Shortest(textMinDistance));
    guid = Engine::NewGuid();
}

void UfoStage2D::AddMeshes(const std::vector<MeshPtr>& meshesIn) {
    meshes = meshesIn;
    for (const MeshPtr& mesh : meshes) {
        if (!mesh) continue;
        const auto color = ColorOfMeshName(mesh->name());
        if (!color) continue;
        // emplace never replaces an entry. The table isn't emptied between calls, so a later call
        // that brings a known colour raises too.
        if (!meshesForColor.emplace(*color, mesh).second) {
            throw std::invalid_argument("two meshes for one colour: " + mesh->name());
        }
    }
}

// The first value of 0 or more stays; -1 stands for not yet set.
void UfoStage2D::PoolIdx(std::int32_t value) {
    if (poolIdx < 0) poolIdx = value;
}

void UfoStage2D::TaskId(std::string value) {
    if (taskId.empty()) taskId = std::move(value);
}

void UfoStage2D::ColorDistribution(std::vector<std::pair<HC, std::int32_t>> value) {
    colorDistribution = std::move(value);
}

// Counts colours, not people: counts of 12, 0, 5, 0 and 3 give 3.
std::int32_t UfoStage2D::HumanColors() const {
    return static_cast<std::int32_t>(
        std::count_if(colorDistribution.begin(), colorDistribution.end(), [](const auto& e) { return e.second > 0; }));
}

std::string UfoStage2D::CreateTaskId(std::int32_t suffix) const { return taskId + "_human_" + std::to_string(suffix); }

const Tarvex::ItemList& UfoStage2D::GenItems(AbilityType a, const ParameterFunc& difficultyFunc,
                                             const ParameterFunc& discriminationFunc,
                                             const ParameterFunc& guessingProbFunc) {
    // Checked before the kept list is returned, so a wrong ability raises even when the people
    // exist.
    if (a != AbilityType::UFO_MODE2D_XY && a != AbilityType::UFO_MODE2D_XZ && a != AbilityType::UFO_MODE2D_ZY) {
        throw NotImplementedError("UfoStage2D serves only the UFO abilities");
    }
    // The session asks again for every candidate; the people are made once.
    if (!items.empty()) return items;
    // A new generator from the seed makes the crowd repeatable: the same seed, colour list and set
    // of coloured meshes lead to the same draws.
    Engine::Random random(static_cast<std::uint32_t>(seed));
    std::int32_t made = 0;
    for (const auto& [color, count] : colorDistribution) {
        const auto mesh = meshesForColor.find(color);
        // A skipped colour draws no random numbers and uses up no task suffixes.
        if (mesh == meshesForColor.end() || count <= 0) continue;
        // Each colour starts again at the minimum. With minimum 5, step 10 and maximum 20, its
        // people get 5, 15, 20, 20 and so on.
        float threshold = hideDistanceTextMinDistance;
        for (std::int32_t i = 0; i < count; ++i) {
            // x is drawn before z in a statement of its own. Swapping or merging the draws could
            // change the positions a seed gives.
            const int x = random.Range(-20, 20);
            const int z = random.Range(-20, 20);
            auto human = std::make_shared<AdaptivityHuman>();
            human->Mesh(mesh->second);
            human->Color(color);
            human->SpawnPosition({static_cast<float>(x), 0.5f, static_cast<float>(z)});
            human->Speed(HumanSpeed);
            human->Outcome(AnswerState::Unanswered);
            // The stage owns its people through shared pointers, so they get only a weak pointer
            // back; a shared one would form a cycle that is never freed.
            human->Stage(weak_from_this());
            human->StageGuid(guid);
            human->TaskId(CreateTaskId(made + i));
            human->HideDistanceTextThreshold(std::min(threshold, hideDistanceTextMaxDistance));
            items.push_back(human);
            threshold += hideDistanceTextStepDistance;
        }
        // Keeps suffixes unique across colours: after 3 red people with 0 to 2, the next colour
        // starts at 3.
        made += count;
    }
    // The returned copy can be dropped, since the values are written into the same objects that
    // items points to.
    CalculateItemParametersUfo2D(difficultyFunc, discriminationFunc, guessingProbFunc);
    return items;
}

// Empty functions select the defaults from UfoItemFunctions.
void UfoStage2D::UpdateItemParameter(AbilityType) { CalculateItemParametersUfo2D({}, {}, {}); }

// A person can come to lie outside the first range as the UFO moves. With a range of 2 to 14, a
// raw 16 is treated as 14 and so gets the same difficulty.
float UfoStage2D::Normalised(float raw) const {
    const float clamped = std::clamp(raw, rawRange.first, rawRange.second);
    const Tarvex::DifficultyMapper mapper(rawRange.first, rawRange.second, kLowerBound, kUpperBound);
    return static_cast<float>(mapper.Map(clamped));
}

// Works in two passes: raw difficulties are collected first and normalised afterwards, because the
// first range needs the smallest and largest of them all.
Tarvex::ItemList UfoStage2D::CalculateItemParametersUfo2D(const ParameterFunc& difficultyFunc,
                                                         const ParameterFunc& discriminationFunc,
                                                         const ParameterFunc& guessingProbFunc) {
    difficultyFuncUfo2D = difficultyFunc ? difficultyFunc : ParameterFunc(UfoItemFunctions::HumanDifficulty);
    discriminationFuncUfo2D =
        discriminationFunc ? discriminationFunc : ParameterFunc(UfoItemFunctions::HumanDiscriminatingPower);
    guessingProbFuncUfo2D = guessingProbFunc ? guessingProbFunc : ParameterFunc(UfoItemFunctions::HumanGuessingProbability);

    glm::vec3 player(0.0f);
    if (playerOverride) {
        player = *playerOverride;
    } else if (Engine::World::Current()) {
        if (Engine::GameObject* ufo = Engine::GameObject::FindWithTag("Player")) player = ufo->transform()->position();
    }
    const float xp = player.x, zp = player.z;

    std::vector<std::pair<std::size_t, float>> raw;
    for (std::size_t k = 0; k < items.size(); ++k) {
        auto human = Human(k);
        // Answered people are passed over and keep the parameters they had.
        if (human->Outcome() != AnswerState::Unanswered && human->Outcome() != AnswerState::Denied) continue;
        glm::vec3 at = human->SpawnPosition();
        // A person with an object in the scene is measured where it stands now, the others at
        // their spawn point.
        if (Engine::GameObject* object = human->Reference()) at = object->transform()->position();
        // Cuts towards zero, so 7.9 becomes 7 and -7.9 becomes -7. The UFO's own position isn't
        // cut.
        const float xh = std::trunc(at.x), zh = std::trunc(at.z);
        float share = 0.0f;
        for (const auto& [color, count] : colorDistribution) {
            // 12 people of 60 give 0.2. A colour that isn't in the list leaves the share at 0.
            if (color == human->Color()) share = static_cast<float>(count) / static_cast<float>(humanCount);
        }
        // The slots follow Ufo2DStageParamIndices; the item functions get this plain vector, so
        // both orders must stay equal.
        std::vector<float> p(9, 0.0f);
        // Counts answered people too, so the value stays the same through the session.
        p[0] = static_cast<float>(items.size());
        p[1] = std::abs(xh - xp);
        p[2] = std::abs(zh - zp);
        p[3] = 0.0f;
        p[4] = static_cast<float>(cityBlockPositions.size());
        p[5] = 0.0f;
        p[6] = share;
        p[7] = human->HideDistanceTextThreshold();
        // Distance on the ground, height left out: 3 along x and 4 along z give 5.
        p[8] = std::sqrt((xh - xp) * (xh - xp) + (zh - zp) * (zh - zp));
        raw.emplace_back(k, difficultyFuncUfo2D(p));
        human->DiscriminatingPower(discriminationFuncUfo2D(p));
        human->GuessingProbability(guessingProbFuncUfo2D(p));
    }
    // Raw values of 2, 5 and 14 fix the range at 2 to 14 for the stage's lifetime. A pass without
    // open people leaves it unset for the next one.
    if (!rawRangeSet && !raw.empty()) {
        rawRange = {raw.front().second, raw.front().second};
        for (const auto& [k, d] : raw) rawRange = {std::min(rawRange.first, d), std::max(rawRange.second, d)};
        rawRangeSet = true;
    }
    // The stored index is needed because skipped people make raw shorter than items.
    for (const auto& [k, d] : raw) items[k]->Difficulty(Normalised(d));
    return items;
}

}  // namespace Spatium
