#pragma once
// A person's procedural walk: the legs swing in turn and the arms against them, the body sways
// and dips to keep the feet on the ground. The steps follow the ground actually covered (a person
// who slows takes shorter, slower steps and stands still when stopped); hanging in the beam the
// legs dangle with the arms raised, falling the arms fly out. Changes of state blend over a
// fraction of a second.
namespace Spatium {

class HumanGait {
public:
    enum class Mode { Ground, Hanging, Falling };
    // Angles in degrees. Swings are forward positive; raises and spreads are outward positive.
    struct Pose {
        float legL = 0.0f, legR = 0.0f, armL = 0.0f, armR = 0.0f;
        float armRaise = 0.0f, legSpread = 0.0f;
        float sway = 0.0f;  // the body's roll towards the standing leg
        float dip = 0.0f;   // how far the hips sink (units, >= 0) while the legs are apart
        bool operator==(const Pose&) const = default;
    };

    static constexpr float kStride = 0.55f;     // ground covered by one cycle of two steps
    static constexpr float kSwing = 30.0f;      // the legs' swing at full stride
    static constexpr float kFullStride = 0.35f; // from this speed on the steps are full length

    // The playback rate (0.9 .. 1.1 per person): steps a little quicker or slower.
    float rate = 1.0f;

    // groundSpeed: the person's speed over the ground, units per second.
    void Step(float dt, float groundSpeed, Mode mode);
    const Pose& pose() const { return pose_; }
    // Cycles walked so far (a cycle is two steps).
    float cycles() const { return cycles_; }
    // Nothing moves: at rest on the ground and fully blended.
    bool AtRest() const;

private:
    float cycles_ = 0.0f;
    float stride_ = 0.0f;   // 0 standing .. 1 full steps
    float hanging_ = 0.0f;  // 0 .. 1 blend of the hanging pose
    float falling_ = 0.0f;  // 0 .. 1 blend of the falling pose
    float clock_ = 0.0f;    // seconds, for the kicks while off the ground
    Pose pose_;
};

}  // namespace Spatium
