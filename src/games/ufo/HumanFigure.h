#pragma once
// A person's figure under its body (the object the beam lifts): the coloured torso "Shape" with
// arms and a cap in the same colour, a head, and two legs in trousers. Legs and arms hang from
// joints ("LegL", "LegR", "ArmL", "ArmR") that the walk turns; everything else stays put.
#include <memory>

namespace Engine {
class Material;
class Mesh;
class Transform;
}  // namespace Engine

namespace Spatium::HumanFigure {

// Heights above the feet; x is to the person's right, z forward.
inline constexpr float kHipHeight = 0.24f;
inline constexpr float kHipSide = 0.075f;
inline constexpr float kTorsoRadius = 0.19f;
inline constexpr float kTorsoHeight = 0.44f;
inline constexpr float kTorsoCentre = 0.43f;  // the torso spans 0.21 .. 0.65
inline constexpr float kShoulderHeight = 0.55f;
inline constexpr float kShoulderSide = 0.2f;
inline constexpr float kArmLength = 0.24f;
inline constexpr float kHeadRadius = 0.085f;
inline constexpr float kHeadCentre = 0.7f;
inline constexpr float kTop = 0.77f;  // the cap's top

inline constexpr const char* kJoints[4] = {"LegL", "LegR", "ArmL", "ArmR"};

// Builds the figure under `body`; returns the torso "Shape", which carries the colour mesh.
Engine::Transform* Build(Engine::Transform* body, const std::shared_ptr<Engine::Mesh>& colourMesh,
                         const std::shared_ptr<Engine::Material>& colour);

}  // namespace Spatium::HumanFigure
