/*
 * Builds a small grid city out of boxes that each carry a mesh and a navigation area. The two
 * street arrays drive the layout: StretchEdges turns them into the gaps between streets, which
 * place the crossings and, combined over both axes, the lots. Build makes the root, the streets,
 * the numbered lots and then the optional border. Nothing is random, so repeated builds match.
 * BakeSettings and Lanes hold literal numbers fitted to these dimensions, so a change to street
 * positions, widths or heights has to be carried over to them.
 */
#include "engine/navigation/BlockCity.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace Engine::BlockCity {
namespace {

constexpr float kRoadHalfWidth = 0.75f;
// This is 0.05 above kStreetLevel, a kerb lower than the agentClimb of 0.1 in BakeSettings, so
// agents can step over it.
constexpr float kPavementTop = 0.55f;
constexpr float kPavementWidth = 1.0f;
// Both street arrays must be ascending and lie within kHalfSize, since StretchEdges walks them in
// order without sorting.
constexpr float kRoadsAlongZ[] = {-10.0f, 0.0f, 10.0f};  // x of the streets running along Z
constexpr float kRoadsAlongX[] = {-10.0f, 10.0f};        // z of the streets running along X

// Made once per Build and passed by reference, so slabs of one kind are given the same material.
// BuildLot picks from buildings with pick % 4, which has to match the array length.
struct Palette {
    std::shared_ptr<Material> street = Material::Lit({0.22f, 0.23f, 0.25f, 1.0f}, "Street");
    std::shared_ptr<Material> crossing = Material::Lit({0.85f, 0.85f, 0.8f, 1.0f}, "Crossing");
    std::shared_ptr<Material> pavement = Material::Lit({0.6f, 0.6f, 0.58f, 1.0f}, "Pavement");
    std::shared_ptr<Material> square = Material::Lit({0.78f, 0.7f, 0.52f, 1.0f}, "Square");
    std::shared_ptr<Material> fountain = Material::Lit({0.45f, 0.6f, 0.75f, 1.0f}, "Fountain");
    std::shared_ptr<Material> water = Material::Lit({0.2f, 0.4f, 0.7f, 1.0f}, "Water");
    std::shared_ptr<Material> grass = Material::Lit({0.3f, 0.55f, 0.25f, 1.0f}, "Grass");
    std::shared_ptr<Material> buildings[4] = {
        Material::Lit({0.75f, 0.45f, 0.35f, 1.0f}, "Brick"), Material::Lit({0.8f, 0.75f, 0.6f, 1.0f}, "Sandstone"),
        Material::Lit({0.5f, 0.55f, 0.65f, 1.0f}, "Concrete"), Material::Lit({0.65f, 0.4f, 0.5f, 1.0f}, "Plaster")};
};

// A box standing on y = bottom, covering [min, max] in X and Z.
GameObject* Slab(Transform* parent, const std::string& name, glm::vec2 min, glm::vec2 max, float bottom, float top,
                 const std::shared_ptr<Material>& material, int area) {
    // The y component of min and max means Z here. With min (-0.75, -15), max (0.75, 15), bottom 0
    // and top 0.5, the box measures 1.5 × 0.5 × 30 and is placed at its midpoint (0, 0.25, 0).
    GameObject* object = GameObject::Create(name, parent);
    const glm::vec3 size(max.x - min.x, top - bottom, max.y - min.y);
    object->transform()->SetPosition({(min.x + max.x) * 0.5f, (bottom + top) * 0.5f, (min.y + max.y) * 0.5f});
    object->AddComponent<MeshRenderer>(Primitives::Box(size), material);
    object->AddComponent<NavMeshModifier>(area);
    return object;
}

// Edges of the stretches between streets (and the city's rim) along one axis.
std::vector<float> StretchEdges(const float* roads, int count) {
    // For kRoadsAlongX the result is -15, -10.75, -9.25, 9.25, 10.75, 15: two streets give three
    // stretches. The rim value at either end keeps the count even, which the callers' steps of two
    // rely on.
    std::vector<float> edges{-kHalfSize};
    for (int i = 0; i < count; ++i) {
        edges.push_back(roads[i] - kRoadHalfWidth);
        edges.push_back(roads[i] + kRoadHalfWidth);
    }
    edges.push_back(kHalfSize);
    return edges;  // pairs: [edges[2k], edges[2k + 1]] is a stretch
}

void BuildStreets(Transform* parent, const Palette& palette) {
    // A street is interrupted by the streets that cross it, so each direction takes its stretches
    // from the other direction's array.
    const std::vector<float> alongZ = StretchEdges(kRoadsAlongX, 2);  // stretches of a street running along Z
    const std::vector<float> alongX = StretchEdges(kRoadsAlongZ, 3);
    int n = 0;
    for (float x : kRoadsAlongZ) {
        Slab(parent, "Street" + std::to_string(n++), {x - kRoadHalfWidth, -kHalfSize}, {x + kRoadHalfWidth, kHalfSize}, 0.0f,
             kStreetLevel, palette.street, NavMeshAreas::kStreet);
        for (std::size_t k = 0; k + 1 < alongZ.size(); k += 2) {
            // The crossing is 1 unit wide and lies in the middle of the stretch, here at z =
            // -12.875, 0 and 12.875. Its top is 0.005 above the street so that the two surfaces
            // don't coincide.
            const float z = (alongZ[k] + alongZ[k + 1]) * 0.5f;
            Slab(parent, "Crossing", {x - kRoadHalfWidth, z - 0.5f}, {x + kRoadHalfWidth, z + 0.5f}, 0.0f, kStreetLevel + 0.005f,
                 palette.crossing, NavMeshAreas::kCrossing);
        }
    }
    for (float z : kRoadsAlongX) {
        Slab(parent, "Street" + std::to_string(n++), {-kHalfSize, z - kRoadHalfWidth}, {kHalfSize, z + kRoadHalfWidth}, 0.0f,
             kStreetLevel, palette.street, NavMeshAreas::kStreet);
        for (std::size_t k = 0; k + 1 < alongX.size(); k += 2) {
            const float x = (alongX[k] + alongX[k + 1]) * 0.5f;
            Slab(parent, "Crossing", {x - 0.5f, z - kRoadHalfWidth}, {x + 0.5f, z + kRoadHalfWidth}, 0.0f, kStreetLevel + 0.005f,
                 palette.crossing, NavMeshAreas::kCrossing);
        }
    }
}

// Parcels along one side of a lot's inner part, with pavement alleys of kPavementWidth between.
std::vector<glm::vec2> Parcels(float min, float max) {
    // An 18.5 long lot side has an inner length of 16.5: divided by 4.5 it rounds to 4 parcels,
    // three alleys take 3 units, and size is 13.5 / 4 = 3.375. The max guarantees one parcel on
    // short sides and keeps the division from hitting zero.
    const float length = max - min;
    const int count = std::max(1, static_cast<int>(std::lround(length / 4.5f)));
    const float size = (length - kPavementWidth * static_cast<float>(count - 1)) / static_cast<float>(count);
    std::vector<glm::vec2> out;
    for (int i = 0; i < count; ++i) {
        const float start = min + static_cast<float>(i) * (size + kPavementWidth);
        out.push_back({start, start + size});
    }
    return out;
}

void BuildLot(Transform* parent, int lot, glm::vec2 min, glm::vec2 max, const Palette& palette) {
    GameObject* root = GameObject::Create("Lot" + std::to_string(lot), parent);
    // The pavement covers the whole lot; the walkway along the rim and the alleys are the parts on
    // which no parcel is placed.
    Slab(root->transform(), "Pavement", min, max, 0.0f, kPavementTop, palette.pavement, NavMeshAreas::kPavement);
    const std::vector<glm::vec2> xs = Parcels(min.x + kPavementWidth, max.x - kPavementWidth);
    const std::vector<glm::vec2> zs = Parcels(min.y + kPavementWidth, max.y - kPavementWidth);
    int parcel = 0;
    for (const glm::vec2& x : xs) {
        for (const glm::vec2& z : zs) {
            // A fixed pattern: about one parcel in four is a square, the rest are buildings.
            const int pick = (lot * 7 + parcel * 3) % 8;
            const glm::vec2 lo(x.x, z.x), hi(x.y, z.y);
            // Lot 1, parcel 0 gives pick 7, a building; lot 1, parcel 3 gives 16 % 8 = 0, a
            // square.
            if (pick < 2) {
                Slab(root->transform(), "Square", lo, hi, kPavementTop - 0.01f, kPavementTop + 0.01f, palette.square,
                     NavMeshAreas::kSquare);
                const glm::vec2 centre = (lo + hi) * 0.5f;
                // The fountain is 1 × 1, so sides over 2.5 leave more than 0.75 to walk around it.
                // A parcel 2.25 wide, as in the lots at the rim, gets none.
                if (hi.x - lo.x > 2.5f && hi.y - lo.y > 2.5f) {
                    Slab(root->transform(), "Fountain", centre - 0.5f, centre + 0.5f, kPavementTop, kPavementTop + 0.6f,
                         palette.fountain, NavMeshAreas::kNotWalkable);
                }
            } else {
                // pick is 2 to 7 here, giving heights of 1.0, 1.8 or 2.6: pick 7 has 7 % 3 = 1 and
                // so 1.8.
                const float height = 1.0f + static_cast<float>(pick % 3) * 0.8f;
                Slab(root->transform(), "Building", lo, hi, kPavementTop, kPavementTop + height, palette.buildings[pick % 4],
                     NavMeshAreas::kNotWalkable);
            }
            ++parcel;
        }
    }
}

void BuildBorder(Transform* parent, const Palette& palette) {
    int n = 0;
    for (int i = -2; i <= 2; ++i) {
        for (int j = -2; j <= 2; ++j) {
            // Keeps the outer ring of the 5 × 5 grid, 16 tiles. Centred at ±20 and 10 wide, they
            // start at ±15, flush with the city's rim.
            if (std::max(std::abs(i), std::abs(j)) != 2) continue;
            const glm::vec2 centre(static_cast<float>(i) * 10.0f, static_cast<float>(j) * 10.0f);
            // Water along z = -20 and x = 20, grass along z = 20 and x = -20.
            const bool water = j == -2 || i == 2;
            // Water wins the corners it shares with grass, so only the corner at x = -20, z = 20
            // is grass.
            Slab(parent, "Environment" + std::to_string(n++), centre - 5.0f, centre + 5.0f, -0.2f, water ? 0.2f : 0.35f,
                 water ? palette.water : palette.grass, NavMeshAreas::kNotWalkable);
        }
    }
}

}  // namespace

GameObject* Build(Transform* parent, bool withBorder) {
    const Palette palette;
    GameObject* blocks = GameObject::Create("blocks", parent);
    BuildStreets(blocks->transform(), palette);
    const std::vector<float> xs = StretchEdges(kRoadsAlongZ, 3);
    const std::vector<float> zs = StretchEdges(kRoadsAlongX, 2);
    int lot = 0;
    // Four stretches along X times three along Z give lots 0 to 11. The number feeds the pattern
    // in BuildLot, so swapping these loops would move the squares.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
        for (std::size_t k = 0; k + 1 < zs.size(); k += 2) {
            BuildLot(blocks->transform(), lot++, {xs[i], zs[k]}, {xs[i + 1], zs[k + 1]}, palette);
        }
    }
    if (withBorder) BuildBorder(blocks->transform(), palette);
    return blocks;
}

NavMeshBuildSettings BakeSettings() {
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.15f;
    settings.agentHeight = 0.6f;
    settings.agentClimb = 0.1f;
    settings.agentSlope = 45.0f;
    settings.voxelSize = 0.1f;
    settings.voxelHeight = 0.05f;
    return settings;
}

// Lanes run 0.25 to either side of a street's centre line, well within its half width of 0.75, and
// stop 0.25 or 0.5 short of the rim. The list is built once, so the reference stays valid.
const std::vector<Lane>& Lanes() {
    static const std::vector<Lane> lanes = {
        {{-0.25f, 0.55f, 14.5f}, {-0.25f, 0.5f, -14.5f}},    {{0.25f, 0.55f, -14.5f}, {0.25f, 0.5f, 14.5f}},
        {{9.75f, 0.55f, 14.5f}, {9.75f, 0.55f, -14.5f}},     {{10.25f, 0.55f, -14.5f}, {10.25f, 0.55f, 14.5f}},
        {{-10.25f, 0.55f, 14.5f}, {-10.25f, 0.55f, -14.5f}}, {{-9.75f, 0.55f, -14.5f}, {-9.75f, 0.55f, 14.5f}},
        {{14.75f, 0.55f, 10.25f}, {-14.75f, 0.55f, 10.25f}}, {{-14.75f, 0.55f, 9.75f}, {14.75f, 0.55f, 9.75f}},
        {{14.75f, 0.55f, -9.75f}, {-14.75f, 0.55f, -9.75f}}, {{-14.75f, 0.55f, -10.25f}, {14.75f, 0.55f, -10.25f}},
    };
    return lanes;
}

}  // namespace Engine::BlockCity
