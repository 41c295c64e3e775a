#pragma once
// A curve over time: keys with value and in/out tangents, cubic Hermite between keys, clamped to the
// first and last key outside their range.
#include <initializer_list>
#include <vector>

namespace Engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<CurveKey> keys);

    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve Constant(float timeStart, float timeEnd, float value);
    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    void AddKey(const CurveKey& key);
    const std::vector<CurveKey>& keys() const { return keys_; }
    float Evaluate(float time) const;
    // Time of the last key (0 for an empty curve).
    float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<CurveKey> keys_;
};

}  // namespace Engine
