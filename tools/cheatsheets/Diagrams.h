#pragma once
// The marks the cheat sheets draw over a game's picture: rings around a feature, arrows to it,
// axis arrows, ticks and crosses, sound waves, and hints of the controls (key caps, the arrow
// keys, a controller's face buttons, a stick, a mouse pointer). Every mark has a dark rim, so it
// reads on light and dark pictures alike. Sizes are in pixels of the picture.
#include <vector>

#include <glm/glm.hpp>

#include "Raster.h"

namespace CheatSheets {

inline constexpr glm::vec4 kAccent{1.0f, 0.8f, 0.2f, 1.0f};    // the marks' yellow
inline constexpr glm::vec4 kGood{0.3f, 0.85f, 0.35f, 1.0f};
inline constexpr glm::vec4 kBad{0.95f, 0.25f, 0.2f, 1.0f};
inline constexpr glm::vec4 kRim{0.05f, 0.06f, 0.1f, 0.85f};

// What a key cap shows: an arrow, the return key's bent arrow, a lamp (the light's key) or a
// target (the key that turns the view to the target); never a letter, since keys are rebound.
enum class Glyph { None, Up, Down, Left, Right, Enter, Lamp, Target };

class Diagram {
public:
    explicit Diagram(Raster& raster) : raster_(raster) {}

    void Ring(glm::vec2 centre, float radius, glm::vec4 color = kAccent);
    // A ring stretched around a box (an interface element), with some room around it.
    void RingAround(const Box& box, glm::vec4 color = kAccent);
    // An arrow whose tip ends at `to`.
    void Arrow(glm::vec2 from, glm::vec2 to, glm::vec4 color = kAccent, float width = 9.0f);
    void DoubleArrow(glm::vec2 a, glm::vec2 b, glm::vec4 color = kAccent, float width = 9.0f);
    // A bent arrow along a circle from angle `from` to `to` (radians, y down), tip at `to`.
    void ArcArrow(glm::vec2 centre, float radius, float from, float to, glm::vec4 color = kAccent);
    void Tick(glm::vec2 centre, float size);
    void Plus(glm::vec2 centre, float size);
    void Cross(glm::vec2 centre, float size);
    // Three arcs spreading from `centre` towards `direction` (radians): a sound.
    void SoundWaves(glm::vec2 centre, float direction, float size);
    // Two bars: the thing stands still.
    void Pause(glm::vec2 centre, float size);

    void KeyCap(glm::vec2 centre, glm::vec2 size, Glyph glyph, bool pressed = false);
    // Up above left, down, right; `size` is one key's side.
    void ArrowKeys(glm::vec2 centre, float size);
    // A controller's four face buttons with one lit: the lower one (confirm) unless told.
    enum class Face { Top, Left, Right, Bottom };
    void FaceButtons(glm::vec2 centre, float size, Face lit = Face::Bottom);
    // A stopwatch: time counts.
    void Clock(glm::vec2 centre, float size);
    // A thumb stick seen from above, with its four directions.
    void Stick(glm::vec2 centre, float size);
    // A mouse pointer with its tip at `tip`.
    void Pointer(glm::vec2 tip, float size);
    // A finger's touch: a dot with a ring.
    void Touch(glm::vec2 centre, float size);

private:
    void Shape(const Box& bounds, float rim, glm::vec4 color, const std::function<float(glm::vec2)>& distance);
    void Polyline(const std::vector<glm::vec2>& points, float width, glm::vec4 color);
    Raster& raster_;
};

}  // namespace CheatSheets
