/*
 * Builds the game's meshes and paint materials from engine primitives. Merge moves primitives into
 * place and gathers their triangles by material slot; the car bodies, legs and arms go through it,
 * while the torsos, tree, head and cap are plain primitives that Named labels. The public getters
 * fill function-local statics on their first call and then return references to the same lists, so
 * a change made through one of the shared pointers shows everywhere that mesh or material is used.
 */
#include "games/ufo/UfoMeshes.h"

#include <cstdint>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "games/ufo/HumanFigure.h"

namespace Spatium::UfoMeshes {

namespace {
namespace P = Engine::Primitives;

std::shared_ptr<Engine::Mesh> Named(std::shared_ptr<Engine::Mesh> mesh, const char* name) {
    mesh->SetName(name);
    return mesh;
}

// A primitive, where to move it, and the material slot its triangles go to. The slot indexes
// Merge's list unchecked, so it must lie from 0 to one below the sub-mesh count passed in.
struct Part {
    std::shared_ptr<Engine::Mesh> mesh;
    glm::vec3 offset;
    int subMesh;
};

// One mesh of moved primitives, one sub-mesh per material slot.
std::shared_ptr<Engine::Mesh> Merge(const char* name, const std::vector<Part>& parts, int subMeshes) {
    std::vector<glm::vec3> vertices, normals;
    std::vector<std::vector<std::uint32_t>> triangles(static_cast<std::size_t>(subMeshes));
    for (const Part& part : parts) {
        // Each primitive numbers its vertices from zero, so its indices are shifted by what is
        // already gathered: after a first part of 24 vertices, index 3 of the second becomes 27.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const glm::vec3& v : part.mesh->vertices()) vertices.push_back(v + part.offset);
        // Parts are only shifted, not turned or scaled, so their normals carry over unchanged.
        normals.insert(normals.end(), part.mesh->normals().begin(), part.mesh->normals().end());
        // Reads sub-mesh 0 alone, so a part has to be a mesh with a single sub-mesh.
        for (std::uint32_t i : part.mesh->GetTriangles(0)) triangles[static_cast<std::size_t>(part.subMesh)].push_back(base + i);
    }
    auto mesh = std::make_shared<Engine::Mesh>(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    // The slots are declared before the loop fills them; a slot no part used gets an empty list.
    mesh->SetSubMeshCount(subMeshes);
    for (int s = 0; s < subMeshes; ++s) mesh->SetTriangles(std::move(triangles[static_cast<std::size_t>(s)]), s);
    mesh->RecalculateBounds();
    return mesh;
}

// A car of body, cabin and four tyres: length, height of the body, cabin size and its shift back.
std::shared_ptr<Engine::Mesh> Car(const char* name, float length, float bodyHeight, glm::vec3 cabin, float cabinBack,
                                  bool cabinPainted) {
    constexpr float kWidth = 0.32f;
    constexpr float kTyre = 0.1f;
    // The body's underside is at 0.06. With a body height of 0.12 its centre is at 0.12 and its
    // top at 0.18, where the cabin begins. A negative cabinBack moves the cabin forward, towards
    // +z.
    std::vector<Part> parts = {
        {P::Box({kWidth, bodyHeight, length}), {0.0f, 0.06f + bodyHeight * 0.5f, 0.0f}, 0},
        {P::Box(cabin), {0.0f, 0.06f + bodyHeight + cabin.y * 0.5f, -cabinBack}, cabinPainted ? 0 : 1},
    };
    // The glass must stick out of the painted box to be seen. For the van it is 0.33 wide against
    // 0.32, and reaches z = 0.18 where the cabin ends at 0.17.
    if (cabinPainted) {
        // A van's windscreen and side windows on its painted box.
        parts.push_back({P::Box({cabin.x + 0.01f, cabin.y * 0.45f, 0.12f}),
                         {0.0f, 0.06f + bodyHeight + cabin.y * 0.62f, -cabinBack + cabin.z * 0.5f - 0.05f}, 1});
    }
    // Axles sit at 32% of the length either side of the middle, 0.179 for a length of 0.56. Tyres
    // are centred on the body's sides, so half of each shows, and they stand on y = 0.
    for (float z : {-length * 0.32f, length * 0.32f}) {
        for (float x : {-kWidth * 0.5f, kWidth * 0.5f}) parts.push_back({P::Box({0.05f, kTyre, 0.12f}), {x, kTyre * 0.5f, z}, 2});
    }
    return Merge(name, parts, 3);
}
}  // namespace

const std::vector<std::shared_ptr<Engine::Mesh>>& All() {
    // A person's coloured torso: round shoulders under the head; legs, arms, head and cap are
    // the shared parts below.
    static const std::vector<std::shared_ptr<Engine::Mesh>> meshes = {
        Named(P::Box({0.36f, 0.2f, 0.7f}), "Car_001"),
        Named(P::Capsule(HumanFigure::kTorsoRadius, HumanFigure::kTorsoHeight, 12, 4), "Human_001"),
        Named(P::Capsule(HumanFigure::kTorsoRadius, HumanFigure::kTorsoHeight, 12, 4), "Human_002"),
        Named(P::Capsule(HumanFigure::kTorsoRadius, HumanFigure::kTorsoHeight, 12, 4), "Human_003"),
        Named(P::Capsule(HumanFigure::kTorsoRadius, HumanFigure::kTorsoHeight, 12, 4), "Human_004"),
        Named(P::Capsule(HumanFigure::kTorsoRadius, HumanFigure::kTorsoHeight, 12, 4), "Human_005"),
        Named(P::Cone(0.5f, 1.2f, 10), "Tree_001"),
    };
    return meshes;
}

// The switch has no default; a value outside the listed colours falls through to white.
glm::vec4 ColorOf(AdaptivityHuman::HumanColors color) {
    using HC = AdaptivityHuman::HumanColors;
    switch (color) {
        case HC::RED: return {0.9f, 0.12f, 0.1f, 1.0f};
        case HC::YELLOW: return {1.0f, 0.88f, 0.1f, 1.0f};
        case HC::GREEN: return {0.15f, 0.8f, 0.2f, 1.0f};
        case HC::DARK_BLUE: return {0.1f, 0.15f, 0.75f, 1.0f};
        case HC::LIGHT_BLUE: return {0.35f, 0.8f, 1.0f, 1.0f};
    }
    return glm::vec4(1.0f);
}

const HumanParts& Human() {
    namespace F = HumanFigure;
    static const HumanParts parts = [] {
        HumanParts p;
        // Both boxes are placed downwards from the hip at y = 0. The shoe is raised by half its
        // height of 0.045 so its sole ends level with the leg, and shifted 0.025 so the toe points
        // to +z.
        p.leg = Merge("HumanLeg",
                      {{P::Box({0.08f, F::kHipHeight, 0.085f}), {0.0f, -F::kHipHeight * 0.5f, 0.0f}, 0},
                       {P::Box({0.085f, 0.045f, 0.13f}), {0.0f, -F::kHipHeight + 0.0225f, 0.025f}, 1}},
                      2);
        p.arm = Merge("HumanArm", {{P::Box({0.06f, F::kArmLength, 0.065f}), {0.0f, -F::kArmLength * 0.5f, 0.0f}, 0}}, 1);
        p.head = Named(P::Sphere(F::kHeadRadius, 8, 6), "HumanHead");
        // Slightly wider than the head, so that the head's surface does not cover it.
        p.cap = Named(P::Cylinder(F::kHeadRadius + 0.01f, 0.045f, 10), "HumanCap");
        p.trousers = Engine::Material::Lit({0.24f, 0.24f, 0.28f, 1.0f}, "Trousers");
        p.shoes = Engine::Material::Lit({0.1f, 0.08f, 0.07f, 1.0f}, "Shoes");
        p.skin = Engine::Material::Lit({0.92f, 0.74f, 0.6f, 1.0f}, "Skin");
        return p;
    }();
    return parts;
}

const std::vector<MeshRandomizer::Choice>& CarBodies() {
    static const std::vector<MeshRandomizer::Choice> bodies = [] {
        using Engine::Material;
        // One glass and one tyre material serve every body; only the paint differs.
        const auto glass = Material::Lit({0.25f, 0.35f, 0.45f, 1.0f}, "CarGlass");
        const auto tyre = Material::Lit({0.06f, 0.06f, 0.07f, 1.0f}, "CarTyre");
        const auto paint = [](glm::vec3 c, const char* name) { return Material::Lit(glm::vec4(c, 1.0f), name); };
        const auto red = paint({0.85f, 0.15f, 0.12f}, "CarRed"), white = paint({0.95f, 0.95f, 0.95f}, "CarWhite");
        const auto blue = paint({0.15f, 0.3f, 0.75f}, "CarBlue"), taxi = paint({0.98f, 0.78f, 0.1f}, "CarTaxi");
        const auto black = paint({0.2f, 0.22f, 0.25f}, "CarBlack"), silver = paint({0.66f, 0.68f, 0.7f}, "CarSilver");
        const auto green = paint({0.2f, 0.45f, 0.3f}, "CarGreen");
        struct Shape {
            std::shared_ptr<Engine::Mesh> mesh;
            std::vector<std::shared_ptr<Material>> paints;
        };
        const Shape shapes[] = {
            {Car("CarHatchback", 0.56f, 0.12f, {0.28f, 0.12f, 0.3f}, 0.08f, false), {red, taxi, green}},
            {Car("CarSaloon", 0.7f, 0.11f, {0.27f, 0.11f, 0.34f}, 0.02f, false), {white, blue, black}},
            {Car("CarVan", 0.72f, 0.12f, {0.32f, 0.16f, 0.52f}, 0.09f, true), {white, silver, red}},
            {Car("CarPickup", 0.72f, 0.11f, {0.28f, 0.12f, 0.22f}, -0.12f, false), {blue, silver, green}},
        };
        std::vector<MeshRandomizer::Choice> out;
        for (const Shape& shape : shapes) {
            // Materials follow the slot order used in Car: paint 0, glass 1, tyres 2. Four shapes
            // with three paints each give twelve choices, and the paints of one shape share its
            // mesh.
            for (const auto& p : shape.paints) out.push_back({shape.mesh, {p, glass, tyre}});
        }
        return out;
    }();
    return bodies;
}

}  // namespace Spatium::UfoMeshes
