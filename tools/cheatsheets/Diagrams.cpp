/*
 * Draws each mark from a distance function that is negative inside the mark and positive outside
 * it. Most marks pass theirs to Shape, which fills it twice through the raster, first grown by the
 * rim and then at its own size in the mark's colour. Taking the minimum of several distances joins
 * parts into one outline, so a single rim runs round them all, while the maximum cuts one part by
 * another. Details on top of a mark are filled directly, without a rim, and must come after the
 * body they lie on. Coordinates are pixels with y pointing down.
 */
#include "Diagrams.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace CheatSheets {
namespace {

constexpr float kRimWidth = 3.0f;

Box Around(glm::vec2 centre, float reach) { return {centre - glm::vec2(reach), centre + glm::vec2(reach)}; }

// The smallest box holding the points, grown by `reach` on each side. The list must not be empty,
// as its first point starts the box.
Box Around(const std::vector<glm::vec2>& points, float reach) {
    Box box{points.front(), points.front()};
    for (glm::vec2 p : points) {
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    box.min -= glm::vec2(reach);
    box.max += glm::vec2(reach);
    return box;
}

// The distance to the nearest of the segments between neighbouring points. With fewer than two
// points it stays at 1e9, which is outside everywhere.
float PolylineDistance(glm::vec2 p, const std::vector<glm::vec2>& points, float halfWidth) {
    float d = 1e9f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i], points[i + 1], halfWidth));
    return d;
}

// The triangle of an arrow's head with its tip at `tip`, pointing along `direction` (unit).
std::vector<glm::vec2> Head(glm::vec2 tip, glm::vec2 direction, float width) {
    // The direction turned by a quarter, so the base lies square to the arrow. At a width of 9 the
    // head is 28.8 long and reaches 18.9 to either side.
    const glm::vec2 side(-direction.y, direction.x);
    const float length = width * 3.2f;
    const float half = width * 2.1f;
    const glm::vec2 base = tip - direction * length;
    return {tip, base + side * half, base - side * half};
}

// Since y points down, growing angles run clockwise on the picture.
glm::vec2 OnCircle(glm::vec2 centre, float radius, float angle) {
    return centre + radius * glm::vec2(std::cos(angle), std::sin(angle));
}

}  // namespace

void Diagram::Shape(const Box& bounds, float rim, glm::vec4 color, const std::function<float(glm::vec2)>& distance) {
    // The caller's bounds need to cover the mark without its rim; the rim and two pixels to spare
    // are added here.
    const Box wider{bounds.min - glm::vec2(rim + 2.0f), bounds.max + glm::vec2(rim + 2.0f)};
    // Subtracting the rim moves the outline outwards by that much. This fill comes first, so that
    // the colour covers all of it but the edge.
    if (rim > 0.0f) raster_.Fill(wider, kRim, [&](glm::vec2 p) { return distance(p) - rim; });
    raster_.Fill(wider, color, distance);
}

void Diagram::Polyline(const std::vector<glm::vec2>& points, float width, glm::vec4 color) {
    Shape(Around(points, width), kRimWidth, color, [&](glm::vec2 p) { return PolylineDistance(p, points, width * 0.5f); });
}

void Diagram::Ring(glm::vec2 centre, float radius, glm::vec4 color) {
    // The band is 7 pixels thick and centred on the radius: a ring of radius 26 covers 22.5 to
    // 29.5, and its rim ends at 32.5.
    Shape(Around(centre, radius + 6.0f), kRimWidth, color,
          [&](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - 3.5f; });
}

void Diagram::RingAround(const Box& box, glm::vec4 color) {
    const glm::vec2 centre = (box.min + box.max) * 0.5f;
    const glm::vec2 half = (box.max - box.min) * 0.5f + glm::vec2(12.0f);
    // Corners are rounded by at most 28 pixels, and by no more than half the shorter side. A box
    // of 100 by 20 grows to half sizes 62 and 22, so the radius is 22 and the ends become half
    // circles.
    const float radius = std::min(std::min(half.x, half.y), 28.0f);
    Shape({centre - half, centre + half}, kRimWidth, color,
          [&](glm::vec2 p) { return std::abs(RoundedBoxDistance(p, centre, half, radius)) - 3.5f; });
}

void Diagram::Arrow(glm::vec2 from, glm::vec2 to, glm::vec4 color, float width) {
    // The two ends must differ, or there is no direction to normalise.
    const glm::vec2 direction = glm::normalize(to - from);
    const std::vector<glm::vec2> head = Head(to, direction, width);
    // The shaft stops inside the head, short of the tip, so its blunt end doesn't show. At a width
    // of 9 it ends 22.5 before the tip while the head begins at 28.8, an overlap of 6.3 that
    // leaves no gap.
    const glm::vec2 shaftEnd = to - direction * width * 2.5f;
    Shape(Around(std::vector<glm::vec2>{from, to}, width * 2.5f), kRimWidth, color, [&](glm::vec2 p) {
        return std::min(SegmentDistance(p, from, shaftEnd, width * 0.5f), ConvexDistance(p, head));
    });
}

void Diagram::DoubleArrow(glm::vec2 a, glm::vec2 b, glm::vec4 color, float width) {
    const glm::vec2 direction = glm::normalize(b - a);
    const std::vector<glm::vec2> headB = Head(b, direction, width);
    const std::vector<glm::vec2> headA = Head(a, -direction, width);
    // The shaft is shortened at both ends, for the same reason as in Arrow.
    const glm::vec2 inA = a + direction * width * 2.5f, inB = b - direction * width * 2.5f;
    Shape(Around(std::vector<glm::vec2>{a, b}, width * 2.5f), kRimWidth, color, [&](glm::vec2 p) {
        return std::min({SegmentDistance(p, inA, inB, width * 0.5f), ConvexDistance(p, headA), ConvexDistance(p, headB)});
    });
}

void Diagram::ArcArrow(glm::vec2 centre, float radius, float from, float to, glm::vec4 color) {
    std::vector<glm::vec2> points;
    const int steps = 32;
    // Stop the arc a little short of the tip, where the head takes over.
    const float end = to - (to > from ? 1.0f : -1.0f) * (14.0f / radius);
    // The arc is cut into 32 straight pieces. It ends 14 pixels of arc before the tip, which is
    // 0.2 radians at a radius of 70.
    for (int i = 0; i <= steps; ++i) points.push_back(OnCircle(centre, radius, from + (end - from) * static_cast<float>(i) / steps));
    const glm::vec2 tip = OnCircle(centre, radius, to);
    // The head points along the chord from the arc's last point to the tip, so it follows the
    // curve in either direction of turning. At a width of 8 it is 25.6 long, more than the gap of
    // 14, so it overlaps the arc.
    const std::vector<glm::vec2> head = Head(tip, glm::normalize(tip - points.back()), 8.0f);
    Shape(Around(centre, radius + 20.0f), kRimWidth, color,
          [&](glm::vec2 p) { return std::min(PolylineDistance(p, points, 4.0f), ConvexDistance(p, head)); });
}

void Diagram::Tick(glm::vec2 centre, float size) {
    // The middle point is the lowest one, as y points down: a short stroke falls to it and a long
    // one rises to the right.
    Polyline({centre + size * glm::vec2(-0.5f, 0.0f), centre + size * glm::vec2(-0.15f, 0.38f),
              centre + size * glm::vec2(0.5f, -0.4f)},
             size * 0.22f, kGood);
}

void Diagram::Plus(glm::vec2 centre, float size) {
    // Each bar runs `h` to either side of the centre and is `w` thick. At a size of 100 that is 45
    // each way and 22 thick.
    const float h = size * 0.45f, w = size * 0.22f;
    Shape(Around(centre, size), kRimWidth, kGood, [&](glm::vec2 p) {
        return std::min(SegmentDistance(p, centre + glm::vec2(-h, 0.0f), centre + glm::vec2(h, 0.0f), w * 0.5f),
                        SegmentDistance(p, centre + glm::vec2(0.0f, -h), centre + glm::vec2(0.0f, h), w * 0.5f));
    });
}

void Diagram::Cross(glm::vec2 centre, float size) {
    const float h = size * 0.45f, w = size * 0.22f;
    Shape(Around(centre, size), kRimWidth, kBad, [&](glm::vec2 p) {
        // The two diagonals of a square, so each stroke is longer than a bar of Plus of the same
        // size.
        return std::min(SegmentDistance(p, centre + glm::vec2(-h, -h), centre + glm::vec2(h, h), w * 0.5f),
                        SegmentDistance(p, centre + glm::vec2(-h, h), centre + glm::vec2(h, -h), w * 0.5f));
    });
}

void Diagram::SoundWaves(glm::vec2 centre, float direction, float size) {
    const float spread = 0.75f;
    Shape(Around(centre, size * 1.1f), kRimWidth, kAccent, [&](glm::vec2 p) {
        const glm::vec2 d = p - centre;
        const float angle = std::atan2(d.y, d.x);
        // Wraps the difference into -pi to pi, so a fan that crosses the seam of atan2 stays
        // whole. For a direction of -2.4 and an angle of 3.14 the difference of 5.54 becomes
        // -0.74, just within the spread of 0.75.
        float off = std::remainder(angle - direction, 2.0f * std::numbers::pi_v<float>);
        // Outside the fan, the distance to its nearest end.
        const float outside = std::max(0.0f, std::abs(off) - spread) * glm::length(d);
        float best = 1e9f;
        for (int i = 1; i <= 3; ++i) {
            // Radii of 0.3, 0.6 and 0.9 of the size: 15, 30 and 45 for a size of 50.
            const float radius = size * (0.3f + 0.3f * static_cast<float>(i - 1));
            const float across = std::abs(glm::length(d) - radius) - size * 0.06f;
            // The maximum keeps the part of the ring that also lies in the fan; the minimum
            // gathers the three arcs.
            best = std::min(best, std::max(across, outside - size * 0.06f));
        }
        return std::min(best, DiscDistance(p, centre, size * 0.12f));
    });
}

void Diagram::Pause(glm::vec2 centre, float size) {
    // Half sizes: each bar is 0.28 of the size wide, and with the centres 0.48 apart a gap of 0.2
    // remains between them.
    const glm::vec2 half(size * 0.14f, size * 0.42f);
    const glm::vec2 apart(size * 0.24f, 0.0f);
    Shape(Around(centre, size), kRimWidth, kAccent, [&](glm::vec2 p) {
        return std::min(RoundedBoxDistance(p, centre - apart, half, 3.0f), RoundedBoxDistance(p, centre + apart, half, 3.0f));
    });
}

void Diagram::KeyCap(glm::vec2 centre, glm::vec2 size, Glyph glyph, bool pressed) {
    const glm::vec2 half = size * 0.5f;
    const glm::vec4 face = pressed ? kAccent : glm::vec4(0.93f, 0.94f, 0.97f, 1.0f);
    const glm::vec4 ink{0.12f, 0.14f, 0.2f, 1.0f};
    Shape({centre - half, centre + half}, kRimWidth, {0.55f, 0.58f, 0.66f, 1.0f},
          [&](glm::vec2 p) { return RoundedBoxDistance(p, centre, half, 8.0f); });
    // The lighter face is shifted up by 3 pixels, leaving a margin of 3 above it and 9 below,
    // which shows as the front edge of the key. A cap has to be larger than 10 by 12 pixels to
    // have a face at all.
    raster_.Fill({centre - half, centre + half}, face, [&](glm::vec2 p) {
        return RoundedBoxDistance(p, centre - glm::vec2(0.0f, 3.0f), half - glm::vec2(5.0f, 6.0f), 6.0f);
    });
    // The glyphs scale with the cap's shorter side, about 14 for a cap of 96 by 64, and are
    // centred on the raised face rather than on the whole cap.
    const float s = std::min(size.x, size.y) * 0.22f;
    const glm::vec2 c = centre - glm::vec2(0.0f, 3.0f);
    // `d` must be a unit vector. The tip lies `s` ahead of the centre and the base 0.6 `s` behind
    // it, with `s` to either side.
    auto triangle = [&](glm::vec2 d) {
        const glm::vec2 side(-d.y, d.x);
        const std::vector<glm::vec2> t{c + d * s, c - d * s * 0.6f + side * s, c - d * s * 0.6f - side * s};
        raster_.Fill({c - glm::vec2(s * 2.0f), c + glm::vec2(s * 2.0f)}, ink, [&](glm::vec2 p) { return ConvexDistance(p, t); });
    };
    switch (glyph) {
        case Glyph::Up: triangle({0.0f, -1.0f}); break;
        case Glyph::Down: triangle({0.0f, 1.0f}); break;
        case Glyph::Left: triangle({-1.0f, 0.0f}); break;
        case Glyph::Right: triangle({1.0f, 0.0f}); break;
        case Glyph::Enter: {
            // The return key's bent arrow: down from the top right, then left.
            const glm::vec2 top = c + glm::vec2(s * 1.2f, -s * 1.1f), corner = c + glm::vec2(s * 1.2f, s * 0.4f);
            const glm::vec2 tip = c + glm::vec2(-s * 1.4f, s * 0.4f);
            // The shaft ends where the head's base lies, so the bent line and the head meet.
            const glm::vec2 headBase = tip + glm::vec2(s * 0.9f, 0.0f);
            const std::vector<glm::vec2> head{tip, headBase + glm::vec2(0.0f, -s * 0.65f), headBase + glm::vec2(0.0f, s * 0.65f)};
            raster_.Fill({c - glm::vec2(s * 2.0f), c + glm::vec2(s * 2.0f)}, ink, [&](glm::vec2 p) {
                return std::min({SegmentDistance(p, top, corner, s * 0.2f), SegmentDistance(p, corner, headBase, s * 0.2f),
                                 ConvexDistance(p, head)});
            });
            break;
        }
        case Glyph::Lamp:
            raster_.Fill({c - glm::vec2(s * 2.0f), c + glm::vec2(s * 2.0f)}, {1.0f, 0.75f, 0.1f, 1.0f},
                         [&](glm::vec2 p) { return DiscDistance(p, c - glm::vec2(0.0f, s * 0.35f), s * 0.85f); });
            // The dark base starts 0.53 `s` below the centre, just under the bulb, whose lowest
            // point is at 0.5 `s`.
            raster_.Fill({c - glm::vec2(s * 2.0f), c + glm::vec2(s * 2.0f)}, ink, [&](glm::vec2 p) {
                return RoundedBoxDistance(p, c + glm::vec2(0.0f, s * 0.85f), {s * 0.45f, s * 0.32f}, 2.0f);
            });
            break;
        case Glyph::Target:
            raster_.Fill({c - glm::vec2(s * 2.0f), c + glm::vec2(s * 2.0f)}, ink, [&](glm::vec2 p) {
                // A ring, a dot in the middle and four strokes from 0.5 to 1.3 `s` that cross the
                // ring at 0.8 `s`.
                return std::min({std::abs(glm::length(p - c) - s * 0.8f) - s * 0.14f, DiscDistance(p, c, s * 0.25f),
                                 SegmentDistance(p, c - glm::vec2(s * 1.3f, 0.0f), c - glm::vec2(s * 0.5f, 0.0f), s * 0.1f),
                                 SegmentDistance(p, c + glm::vec2(s * 1.3f, 0.0f), c + glm::vec2(s * 0.5f, 0.0f), s * 0.1f),
                                 SegmentDistance(p, c - glm::vec2(0.0f, s * 1.3f), c - glm::vec2(0.0f, s * 0.5f), s * 0.1f),
                                 SegmentDistance(p, c + glm::vec2(0.0f, s * 1.3f), c + glm::vec2(0.0f, s * 0.5f), s * 0.1f)});
            });
            break;
        case Glyph::None: break;
    }
}

void Diagram::ArrowKeys(glm::vec2 centre, float size) {
    // Leaves a gap of 8 percent of a key between neighbours. The two rows lie half a step above
    // and below the centre, which keeps the block centred in height.
    const float step = size * 1.08f;
    KeyCap(centre + glm::vec2(0.0f, -step * 0.5f), glm::vec2(size), Glyph::Up);
    KeyCap(centre + glm::vec2(-step, step * 0.5f), glm::vec2(size), Glyph::Left);
    KeyCap(centre + glm::vec2(0.0f, step * 0.5f), glm::vec2(size), Glyph::Down);
    KeyCap(centre + glm::vec2(step, step * 0.5f), glm::vec2(size), Glyph::Right);
}

void Diagram::FaceButtons(glm::vec2 centre, float size, Face lit) {
    const glm::vec4 body{0.22f, 0.24f, 0.3f, 1.0f};
    Shape(Around(centre, size), kRimWidth, body, [&](glm::vec2 p) { return DiscDistance(p, centre, size); });
    const float apart = size * 0.5f, r = size * 0.27f;
    const glm::vec4 idle{0.55f, 0.58f, 0.66f, 1.0f};
    // In the order of the Face values, because `lit` is compared with the index; reordering one
    // without the other lights the wrong button.
    const glm::vec2 spots[4] = {{0.0f, -apart}, {-apart, 0.0f}, {apart, 0.0f}, {0.0f, apart}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at = centre + spots[i];
        raster_.Fill(Around(at, r + 2.0f), i == static_cast<int>(lit) ? kGood : idle, [&](glm::vec2 p) { return DiscDistance(p, at, r); });
    }
}

void Diagram::Clock(glm::vec2 centre, float size) {
    const glm::vec2 top = centre - glm::vec2(0.0f, size * 1.1f);
    // The knob on top reaches 1.24 of the size above the centre, which the bounds of 1.3 cover.
    Shape(Around(centre, size * 1.3f), kRimWidth, {0.95f, 0.96f, 1.0f, 1.0f}, [&](glm::vec2 p) {
        return std::min(DiscDistance(p, centre, size), RoundedBoxDistance(p, top, {size * 0.22f, size * 0.14f}, 3.0f));
    });
    const glm::vec4 ink{0.12f, 0.14f, 0.2f, 1.0f};
    // The dial's ring and two hands, one straight up and a shorter one to the right and slightly
    // down.
    raster_.Fill(Around(centre, size), ink, [&](glm::vec2 p) {
        return std::min({std::abs(glm::length(p - centre) - size * 0.82f) - size * 0.05f,
                         SegmentDistance(p, centre, centre + size * glm::vec2(0.0f, -0.62f), size * 0.07f),
                         SegmentDistance(p, centre, centre + size * glm::vec2(0.45f, 0.2f), size * 0.07f)});
    });
    // The part of the minute already gone.
    raster_.Fill(Around(centre, size), {kBad.r, kBad.g, kBad.b, 0.55f}, [&](glm::vec2 p) {
        const glm::vec2 d = p - centre;
        const float angle = std::atan2(d.x, -d.y);  // clockwise from the top
        const float inside = glm::length(d) - size * 0.74f;
        // Keeps the wedge from 0 to 2 radians, about 115 degrees from the top. Angles in the left
        // half are negative and drop out; outside the wedge the distance is held at 1 or more, so
        // nothing is painted there.
        return angle >= 0.0f && angle <= 2.0f ? inside : std::max(inside, 1.0f);
    });
}

void Diagram::Stick(glm::vec2 centre, float size) {
    const glm::vec4 body{0.22f, 0.24f, 0.3f, 1.0f};
    Shape(Around(centre, size), kRimWidth, body, [&](glm::vec2 p) { return DiscDistance(p, centre, size); });
    raster_.Fill(Around(centre, size * 0.5f), {0.45f, 0.48f, 0.56f, 1.0f}, [&](glm::vec2 p) { return DiscDistance(p, centre, size * 0.42f); });
    for (glm::vec2 d : {glm::vec2(0, -1), glm::vec2(0, 1), glm::vec2(-1, 0), glm::vec2(1, 0)}) {
        // Tips at 0.9 of the size and bases near 0.68, so the four heads lie between the knob,
        // which ends at 0.42, and the edge of the body.
        const std::vector<glm::vec2> head = Head(centre + d * size * 0.9f, d, size * 0.07f);
        raster_.Fill(Around(centre, size), kAccent, [&](glm::vec2 p) { return ConvexDistance(p, head); });
    }
}

void Diagram::Pointer(glm::vec2 tip, float size) {
    const std::vector<glm::vec2> arrow{tip, tip + size * glm::vec2(0.0f, 1.0f), tip + size * glm::vec2(0.62f, 0.7f)};
    // The tail starts inside the arrow's triangle, so the two join without a gap.
    const glm::vec2 tailA = tip + size * glm::vec2(0.22f, 0.72f), tailB = tip + size * glm::vec2(0.42f, 1.12f);
    // The bounds reach just 4 pixels up and left, since the whole pointer lies to the right of its
    // tip and below it.
    Shape({tip - glm::vec2(4.0f), tip + glm::vec2(size * 1.3f)}, kRimWidth, {1.0f, 1.0f, 1.0f, 1.0f}, [&](glm::vec2 p) {
        return std::min(ConvexDistance(p, arrow), SegmentDistance(p, tailA, tailB, size * 0.09f));
    });
}

void Diagram::Touch(glm::vec2 centre, float size) {
    Shape(Around(centre, size), kRimWidth, {1.0f, 1.0f, 1.0f, 0.9f}, [&](glm::vec2 p) {
        // The dot ends at 0.3 of the size and the ring covers 0.68 to 0.82, which leaves the
        // picture visible between them.
        return std::min(DiscDistance(p, centre, size * 0.3f), std::abs(glm::length(p - centre) - size * 0.75f) - size * 0.07f);
    });
}

}  // namespace CheatSheets
