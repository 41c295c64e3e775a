// The city's procedural look: streets, nine kinds of block (towers, houses, a park, a plaza,
// shops, flats, gardens, a market, a church) and the water and grass around the city. Everything
// a person may not walk on carries the not-walkable area; roofs and crowns too.
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/BlockCity.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "games/ufo/CityBuilder.h"

namespace Spatium::CityLook {

namespace {

namespace P = Engine::Primitives;
namespace A = Engine::NavMeshAreas;
using Engine::GameObject;
using Engine::Material;
using Engine::Transform;

// Used both for the street slabs and for the inner edges of the lots, so that the two meet without
// a gap. A street is 1.5 wide.
constexpr float kRoadHalfWidth = 0.75f;
// The height on which everything in a lot stands.
constexpr float kPavementTop = 0.55f;
// Width of the walkable rim round a lot and of the alleys between its parcels.
constexpr float kPavementWidth = 0.8f;

struct Palette {
    std::shared_ptr<Material> street = Material::Lit({0.2f, 0.21f, 0.23f, 1.0f}, "Street");
    std::shared_ptr<Material> marking = Material::Lit({0.92f, 0.9f, 0.82f, 1.0f}, "Marking");
    std::shared_ptr<Material> pavement = Material::Lit({0.62f, 0.62f, 0.6f, 1.0f}, "Pavement");
    std::shared_ptr<Material> square = Material::Lit({0.8f, 0.72f, 0.55f, 1.0f}, "Square");
    std::shared_ptr<Material> lawn = Material::Lit({0.36f, 0.62f, 0.28f, 1.0f}, "Lawn");
    std::shared_ptr<Material> pond = Material::Lit({0.3f, 0.55f, 0.8f, 1.0f}, "Pond");
    std::shared_ptr<Material> water = Material::Lit({0.16f, 0.38f, 0.68f, 1.0f}, "Water");
    std::shared_ptr<Material> sand = Material::Lit({0.88f, 0.8f, 0.58f, 1.0f}, "Sand");
    std::shared_ptr<Material> grass = Material::Lit({0.3f, 0.55f, 0.24f, 1.0f}, "Grass");
    std::shared_ptr<Material> trunk = Material::Lit({0.42f, 0.28f, 0.16f, 1.0f}, "Trunk");
    std::shared_ptr<Material> crown = Material::Lit({0.18f, 0.48f, 0.2f, 1.0f}, "Crown");
    std::shared_ptr<Material> crownLight = Material::Lit({0.35f, 0.62f, 0.22f, 1.0f}, "CrownLight");
    std::shared_ptr<Material> glass = Material::Lit({0.45f, 0.58f, 0.72f, 1.0f}, "Glass");
    std::shared_ptr<Material> concrete = Material::Lit({0.6f, 0.62f, 0.66f, 1.0f}, "Concrete");
    std::shared_ptr<Material> sandstone = Material::Lit({0.85f, 0.76f, 0.58f, 1.0f}, "Sandstone");
    std::shared_ptr<Material> plaster = Material::Lit({0.93f, 0.9f, 0.84f, 1.0f}, "Plaster");
    std::shared_ptr<Material> brick = Material::Lit({0.7f, 0.38f, 0.3f, 1.0f}, "Brick");
    std::shared_ptr<Material> roofRed = Material::Lit({0.72f, 0.22f, 0.16f, 1.0f}, "RoofRed");
    std::shared_ptr<Material> roofGrey = Material::Lit({0.35f, 0.36f, 0.4f, 1.0f}, "RoofGrey");
    std::shared_ptr<Material> roofGreen = Material::Lit({0.25f, 0.45f, 0.38f, 1.0f}, "RoofGreen");
    std::shared_ptr<Material> awnings[3] = {Material::Lit({0.95f, 0.55f, 0.15f, 1.0f}, "AwningOrange"),
                                            Material::Lit({0.6f, 0.25f, 0.6f, 1.0f}, "AwningPurple"),
                                            Material::Lit({0.2f, 0.6f, 0.6f, 1.0f}, "AwningTeal")};
};

// Made on first use and shared by all pieces of the city, so building more blocks creates no
// further materials.
const Palette& Colours() {
    static const Palette palette;
    return palette;
}

// Every piece of the city passes through here, which is what gives it its navigation area. A shape
// added by other means would lack the modifier.
GameObject* Solid(Transform* parent, const std::string& name, std::shared_ptr<Engine::Mesh> mesh,
                  const std::shared_ptr<Material>& material, const glm::vec3& at, int area) {
    GameObject* object = Engine::Solid(name, std::move(mesh), material, at, parent);
    object->AddComponent<Engine::NavMeshModifier>(area);
    return object;
}

// A box on y = bottom over [min, max] in the parent's x and z.
GameObject* Slab(Transform* parent, const std::string& name, glm::vec2 min, glm::vec2 max, float bottom, float top,
                 const std::shared_ptr<Material>& material, int area) {
    // The y of the two corners is the parent's z. The beach, from (-5, 3.6) to (5, 5) and from
    // -0.2 to 0.28 in height, becomes a box of 10 x 0.48 x 1.4 centred on (0, 0.04, 4.3).
    const glm::vec3 size(max.x - min.x, top - bottom, max.y - min.y);
    return Solid(parent, name, P::Box(size), material,
                 {(min.x + max.x) * 0.5f, (bottom + top) * 0.5f, (min.y + max.y) * 0.5f}, area);
}

// Sizes and heights all scale with size. At size 1 the trunk is 0.5 high and the crown, of radius
// 0.38, is centred 0.75 up, so it reaches down to 0.37 and hides the trunk's end.
void Tree(Transform* parent, glm::vec2 at, float size, bool light) {
    const auto& c = Colours();
    Solid(parent, "Trunk", P::Cylinder(0.07f * size, 0.5f * size, 6), c.trunk, {at.x, kPavementTop + 0.25f * size, at.y},
          A::kNotWalkable);
    Solid(parent, "Crown", P::Sphere(0.38f * size, 8, 6), light ? c.crownLight : c.crown,
          {at.x, kPavementTop + 0.75f * size, at.y}, A::kNotWalkable);
}

// A house: walls and a pyramid roof.
void House(Transform* parent, glm::vec2 lo, glm::vec2 hi, float height, const std::shared_ptr<Material>& walls,
           const std::shared_ptr<Material>& roof) {
    Slab(parent, "House", lo, hi, kPavementTop, kPavementTop + height, walls, A::kNotWalkable);
    const glm::vec2 centre = (lo + hi) * 0.5f;
    // A square's corner lies 0.707 of its side from the centre, so 0.72 lets the roof stick out a
    // little: 1.44 against 1.41 for a side of 2. On an oblong house the shorter side sets the
    // roof's size.
    const float radius = 0.72f * std::min(hi.x - lo.x, hi.y - lo.y);
    GameObject* top = Solid(parent, "Roof", P::Cone(radius, 0.6f, 4), roof,
                            {centre.x, kPavementTop + height + 0.3f, centre.y}, A::kNotWalkable);
    // Turns the four-sided cone so that its edges run along the walls instead of across the
    // corners.
    top->transform()->SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
}

void Tower(Transform* parent, glm::vec2 lo, glm::vec2 hi, float height, const std::shared_ptr<Material>& walls) {
    const auto& c = Colours();
    Slab(parent, "Tower", lo, hi, kPavementTop, kPavementTop + height, walls, A::kNotWalkable);
    // A roof storey set back: reads as a building from straight above.
    const glm::vec2 inset((hi.x - lo.x) * 0.2f, (hi.y - lo.y) * 0.2f);
    // A fifth is taken off at each side, so a tower 2.65 wide gets a top storey about 1.6 wide.
    Slab(parent, "RoofTop", lo + inset, hi - inset, kPavementTop + height, kPavementTop + height + 0.3f, c.roofGrey,
         A::kNotWalkable);
}

void SquareWithFountain(Transform* parent, glm::vec2 lo, glm::vec2 hi) {
    const auto& c = Colours();
    // Only 0.01 rises above the pavement: enough to cover it and carry the square's own area, with
    // hardly a step for people.
    Slab(parent, "Square", lo, hi, kPavementTop - 0.01f, kPavementTop + 0.01f, c.square, A::kSquare);
    const glm::vec2 m = (lo + hi) * 0.5f;
    // A fountain is 1.1 across, so a side of more than 2 leaves at least 0.45 to walk on at each
    // side. Parcels of 2.65 x 2.65 get one, those of 2.65 x 1.5 do not.
    if (hi.x - lo.x > 2.0f && hi.y - lo.y > 2.0f) {
        Solid(parent, "Fountain", P::Cylinder(0.55f, 0.3f, 16), c.concrete, {m.x, kPavementTop + 0.15f, m.y},
              A::kNotWalkable);
        // Narrower than the basin but a little higher, its top at 0.33 against 0.30, so that the
        // water shows inside the rim.
        Solid(parent, "FountainWater", P::Cylinder(0.45f, 0.32f, 16), c.pond, {m.x, kPavementTop + 0.17f, m.y},
              A::kNotWalkable);
    }
}

void Park(Transform* parent, glm::vec2 lo, glm::vec2 hi, int variant) {
    const auto& c = Colours();
    Slab(parent, "Lawn", lo, hi, kPavementTop - 0.01f, kPavementTop + 0.01f, c.lawn, A::kSquare);
    const glm::vec2 d = hi - lo;
    // Fractions of the parcel's sides, so the layout stretches with the parcel.
    const glm::vec2 spots[] = {{0.2f, 0.25f}, {0.75f, 0.2f}, {0.3f, 0.78f}, {0.8f, 0.7f}, {0.52f, 0.5f}};
    for (int i = 0; i < 5; ++i) {
        // Only even variants have a pond, in place of one tree: variant 0 puts it on the last
        // spot, in the middle, and variant 2 on the third. Odd variants get five trees.
        if ((i + variant) % 5 == 4 && variant % 2 == 0) {
            Solid(parent, "Pond", P::Cylinder(0.6f, 0.04f, 16), c.pond,
                  {lo.x + d.x * spots[i].x, kPavementTop + 0.02f, lo.y + d.y * spots[i].y}, A::kNotWalkable);
            continue;
        }
        // All trees of one park share a size that follows the variant: 0.9, 1.05 or 1.2 for a
        // remainder of 0, 1 or 2. The crown's colour alternates from spot to spot.
        Tree(parent, lo + d * spots[i], 0.9f + 0.15f * static_cast<float>((i * 3 + variant) % 3), (i + variant) % 2 == 0);
    }
}

void Stalls(Transform* parent, glm::vec2 lo, glm::vec2 hi) {
    const auto& c = Colours();
    Slab(parent, "Market", lo, hi, kPavementTop - 0.01f, kPavementTop + 0.01f, c.square, A::kSquare);
    int n = 0;
    // The margin of 0.4 keeps a stall's far edge inside the parcel. A parcel of 2.65 x 2.65 has
    // room at 0.6 and 1.9 in x and at 0.6 and 2.2 in z, so four stalls; one only 1.5 deep has a
    // single row of two.
    for (float x = lo.x + 0.6f; x + 0.4f < hi.x; x += 1.3f) {
        for (float z = lo.y + 0.6f; z + 0.4f < hi.y; z += 1.6f) {
            Slab(parent, "Stall", {x - 0.3f, z - 0.25f}, {x + 0.3f, z + 0.25f}, kPavementTop, kPavementTop + 0.35f,
                 c.awnings[n++ % 3], A::kNotWalkable);
        }
    }
}

// Parcels along one side of a lot, with alleys of kPavementWidth between.
std::vector<glm::vec2> Parcels(float min, float max) {
    const float length = max - min;
    // Aims at parcels of about 2.2. At least one is made, which also keeps the division below from
    // meeting a zero on a short side.
    const int count = std::max(1, static_cast<int>(std::lround(length / 2.2f)));
    // The alleys come off first and the rest is shared equally. A length of 2.65 gives one parcel
    // of 2.65; 8.4 gives four of 1.5 with three alleys of 0.8. Each result holds start and end in
    // x and y.
    const float size = (length - kPavementWidth * static_cast<float>(count - 1)) / static_cast<float>(count);
    std::vector<glm::vec2> out;
    for (int i = 0; i < count; ++i) {
        const float start = min + static_cast<float>(i) * (size + kPavementWidth);
        out.push_back({start, start + size});
    }
    return out;
}

// One parcel of a block of the given kind.
void Parcel(Transform* parent, int kind, int index, glm::vec2 lo, glm::vec2 hi) {
    const auto& c = Colours();
    // The index runs through the whole block, which has four or eight parcels, so in a block of
    // eight the pattern of four comes twice.
    const int v = index % 4;
    switch (kind) {
        case 0:  // office towers
            if (v == 3) {
                SquareWithFountain(parent, lo, hi);
            } else {
                // The heights vary without a random draw: indexes 0, 1 and 2 give 2.4, 3.8 and
                // 3.1.
                Tower(parent, lo, hi, 2.4f + 0.7f * static_cast<float>((index * 5) % 3), v == 1 ? c.glass : c.concrete);
            }
            break;
        case 1:  // red-roofed houses
            House(parent, lo + 0.2f, hi - 0.2f, 0.7f + 0.15f * static_cast<float>(v % 2), v == 2 ? c.brick : c.plaster,
                  c.roofRed);
            break;
        case 2:  // a park
            Park(parent, lo, hi, index);
            break;
        case 3:  // a plaza
            // In a block of four parcels the squares lie on one diagonal and the parks on the
            // other. Index 1 becomes park variant 2, with a pond, and index 2 variant 3, with
            // trees only.
            if (v == 0 || v == 3) {
                SquareWithFountain(parent, lo, hi);
            } else {
                Park(parent, lo, hi, index + 1);
            }
            break;
        case 4:  // shops
            Slab(parent, "Shop", lo + 0.1f, hi - 0.1f, kPavementTop, kPavementTop + 0.6f, c.awnings[index % 3],
                 A::kNotWalkable);
            Slab(parent, "ShopRoof", lo + 0.25f, hi - 0.25f, kPavementTop + 0.6f, kPavementTop + 0.7f, c.plaster,
                 A::kNotWalkable);
            break;
        case 5:  // flats
            Tower(parent, lo, hi, 1.5f + 0.3f * static_cast<float>(v % 2), c.sandstone);
            break;
        case 6:  // houses in gardens
            if (v == 1) {
                Park(parent, lo, hi, index);
            } else {
                House(parent, lo + 0.35f, hi - 0.35f, 0.65f, c.plaster, c.roofGreen);
            }
            break;
        case 7:  // a market
            if (v == 2) {
                House(parent, lo + 0.2f, hi - 0.2f, 0.9f, c.brick, c.roofGrey);
            } else {
                Stalls(parent, lo, hi);
            }
            break;
        default: {  // a church on its square
            // Tests index and not v, so that a block of eight parcels still gets a single church
            // tower.
            if (index == 0) {
                Tower(parent, lo + 0.3f, hi - 0.3f, 3.6f, c.sandstone);
            } else {
                SquareWithFountain(parent, lo, hi);
            }
            break;
        }
    }
}

// Lays one pavement over the whole lot and sets the parcels on it, leaving a rim of kPavementWidth
// free all round. The parcel count is passed by reference because it goes on from lot to lot
// within a block.
void Lot(Transform* parent, int kind, glm::vec2 min, glm::vec2 max, int& parcel) {
    const auto& c = Colours();
    Slab(parent, "Pavement", min, max, 0.0f, kPavementTop, c.pavement, A::kPavement);
    for (const glm::vec2& x : Parcels(min.x + kPavementWidth, max.x - kPavementWidth)) {
        for (const glm::vec2& z : Parcels(min.y + kPavementWidth, max.y - kPavementWidth)) {
            Parcel(parent, kind, parcel++, {x.x, z.x}, {x.y, z.y});
        }
    }
}

CityBuilder::BlockTemplate Kind(int kind) {
    return [kind](Transform* block, const glm::vec3& at) {
        // A street along z runs through every block's middle; one along x through the outer rows.
        const bool roadAlongX = std::abs(std::abs(at.z) - 10.0f) < 0.01f;
        // Local to the block's centre. With a street along x the block splits into four lots of
        // one parcel each; without one it has two long lots of four parcels each.
        std::vector<glm::vec2> xs = {{-5.0f, -kRoadHalfWidth}, {kRoadHalfWidth, 5.0f}};
        std::vector<glm::vec2> zs = roadAlongX ? std::vector<glm::vec2>{{-5.0f, -kRoadHalfWidth}, {kRoadHalfWidth, 5.0f}}
                                               : std::vector<glm::vec2>{{-5.0f, 5.0f}};
        // Starts again for each block, so a kind looks the same wherever it is placed, apart from
        // the split into lots.
        int parcel = 0;
        for (const glm::vec2& x : xs) {
            for (const glm::vec2& z : zs) Lot(block, kind, {x.x, z.x}, {x.y, z.y}, parcel);
        }
    };
}

}  // namespace

// The position in this list is the kind, and CityBuilder's arrangement holds these positions, so
// reordering the kinds changes the city a seed gives.
std::vector<CityBuilder::BlockTemplate> BlockTemplates() {
    std::vector<CityBuilder::BlockTemplate> out;
    for (int kind = 0; kind < 9; ++kind) out.push_back(Kind(kind));
    return out;
}

void Streets(Transform* parent) {
    const auto& c = Colours();
    GameObject* root = GameObject::Create("Streets", parent);
    Transform* t = root->transform();
    const float half = Engine::BlockCity::kHalfSize;
    const float level = Engine::BlockCity::kStreetLevel;
    int n = 0;
    // Three streets run along z and two along x. The middle row, at z = 0, has no street along x,
    // and Kind's test of at.z must agree with that.
    for (float x : {-10.0f, 0.0f, 10.0f}) {
        Slab(t, "Street" + std::to_string(n++), {x - kRoadHalfWidth, -half}, {x + kRoadHalfWidth, half}, 0.0f, level,
             c.street, A::kStreet);
        // Crossings where pavements meet across the street, between the blocks' lots.
        for (float z : {-15.0f + 2.1f, -5.0f, 0.0f, 5.0f, 15.0f - 2.1f}) {
            // Slightly higher than the street, so that the marking is not lost in the surface it
            // lies on.
            Slab(t, "Crossing", {x - kRoadHalfWidth, z - 0.4f}, {x + kRoadHalfWidth, z + 0.4f}, 0.0f, level + 0.005f,
                 c.marking, A::kCrossing);
        }
    }
    for (float z : {-10.0f, 10.0f}) {
        Slab(t, "Street" + std::to_string(n++), {-half, z - kRoadHalfWidth}, {half, z + kRoadHalfWidth}, 0.0f, level,
             c.street, A::kStreet);
        // There is no crossing at x = 0, as the middle street along z passes there.
        for (float x : {-15.0f + 2.1f, -5.0f, 5.0f, 15.0f - 2.1f}) {
            Slab(t, "Crossing", {x - 0.4f, z - kRoadHalfWidth}, {x + 0.4f, z + kRoadHalfWidth}, 0.0f, level + 0.005f,
                 c.marking, A::kCrossing);
        }
    }
}

void Water(Transform* tile) {
    // The lowest of the border surfaces: water ends at 0.2, the beach at 0.28 and grass at 0.35.
    Slab(tile, "Water", {-5.0f, -5.0f}, {5.0f, 5.0f}, -0.2f, 0.2f, Colours().water, A::kNotWalkable);
}

void WaterEdge(Transform* tile) {
    Water(tile);
    // Covers the water along the tile's +z side only; the rotation CityBuilder gives the tile
    // decides which way the beach faces.
    Slab(tile, "Beach", {-5.0f, 3.6f}, {5.0f, 5.0f}, -0.2f, 0.28f, Colours().sand, A::kNotWalkable);
}

void Grass(Transform* tile) {
    Slab(tile, "Grass", {-5.0f, -5.0f}, {5.0f, 5.0f}, -0.2f, 0.35f, Colours().grass, A::kNotWalkable);
    // The places are fixed, so grass tiles differ from each other only by their rotation and the
    // edge tile's two extra trees.
    Tree(tile, {-2.5f, 1.5f}, 1.3f, true);
    Tree(tile, {2.0f, -1.5f}, 1.1f, false);
}

void GrassEdge(Transform* tile) {
    Grass(tile);
    Tree(tile, {-3.5f, -3.0f}, 1.2f, false);
    Tree(tile, {3.0f, 3.0f}, 1.4f, true);
}

}  // namespace Spatium::CityLook
