/*
 * Keeps keys sorted by time and blends between the two neighbours of the requested time. The
 * factories only choose tangents: equal slopes give a straight line, zero slopes a flat start and
 * end.
 */
#include "engine/core/Curve.h"

#include <algorithm>

namespace Engine {

Curve::Curve(std::initializer_list<CurveKey> keys) {
    for (const auto& k : keys) AddKey(k);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time get slope 0 instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve{{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}};
}

Curve Curve::Constant(float t0, float t1, float value) { return Curve{{t0, value, 0, 0}, {t1, value, 0, 0}}; }

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) { return Curve{{t0, v0, 0, 0}, {t1, v1, 0, 0}}; }

void Curve::AddKey(const CurveKey& key) {
    // A key with an already used time goes after the existing ones, so the order stays sorted.
    const auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
    keys_.insert(it, key);
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The range checks above guarantee a key on both sides, so next - 1 and next are valid.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Engine
