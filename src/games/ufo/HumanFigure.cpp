/*
 * Assembles a person from separate solids placed under one body transform. The torso, cap and arms
 * share the colour material passed in, while head, legs and their materials come from the shared
 * UfoMeshes parts. The torso's transform is handed back so the caller can attach more to it.
 */
#include "games/ufo/HumanFigure.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "games/ufo/UfoMeshes.h"

namespace Spatium::HumanFigure {

using Engine::Solid;

Engine::Transform* Build(Engine::Transform* body, const std::shared_ptr<Engine::Mesh>& colourMesh,
                         const std::shared_ptr<Engine::Material>& colour) {
    const UfoMeshes::HumanParts& parts = UfoMeshes::Human();
    Engine::GameObject* shape = Solid("Shape", colourMesh, colour, {0.0f, kTorsoCentre, 0.0f}, body);
    Solid("Head", parts.head, parts.skin, {0.0f, kHeadCentre, 0.0f}, body);
    // The cap covers the head from above, so the crowd seen from the UFO shows whole colours.
    Solid("Cap", parts.cap, colour, {0.0f, kHeadCentre + kHeadRadius * 0.55f, 0.0f}, body);
    for (const float side : {-1.0f, 1.0f}) {
        // Side -1 is the left: it takes "LegL" at x = -0.075, and "ArmL" at x = -0.2 below.
        // HumanMovement finds the joints by these names.
        Engine::GameObject* leg =
            Solid(side < 0.0f ? kJoints[0] : kJoints[1], parts.leg, parts.trousers, {side * kHipSide, kHipHeight, 0.0f}, body);
        leg->GetComponent<Engine::MeshRenderer>()->materials = {parts.trousers, parts.shoes};
        Solid(side < 0.0f ? kJoints[2] : kJoints[3], parts.arm, colour, {side * kShoulderSide, kShoulderHeight, 0.0f}, body);
    }
    return shape->transform();
}

}  // namespace Spatium::HumanFigure
