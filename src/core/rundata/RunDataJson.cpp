/*
 * Reads run record fields out of JSON by key. Simple types go straight to the shared field
 * readers; floats, axis sets and integer lists add their own checks here, and each assigns its
 * target only after they pass.
 */
#include "core/rundata/RunDataJson.h"

#include <cmath>
#include <limits>

namespace Spatium::RunDataJson {

namespace Fields = Tarvex::Persistence::JsonFields;

void Read(const Json& json, const char* key, std::int32_t& out) { Fields::Read(json, key, out); }
void Read(const Json& json, const char* key, bool& out) { Fields::Read(json, key, out); }
void Read(const Json& json, const char* key, std::string& out) { Fields::Read(json, key, out); }

void Read(const Json& json, const char* key, float& out) {
    const Json* value = Fields::Find(json, key);
    if (value == nullptr) return;
    if (!value->is_number()) Fields::Fail(key, "a number was expected");
    const double number = value->get<double>();
    // The negated comparison also catches NaN, for which a plain "greater than" test would be
    // false. 1e39 is refused, while 0.1 is accepted and rounded to the nearest float.
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        Fields::Fail(key, "number out of range");
    }
    out = static_cast<float>(number);
}

void Read(const Json& json, const char* key, AxisType& out) {
    const Json* value = Fields::Find(json, key);
    if (value == nullptr) return;
    if (!value->is_number_integer()) Fields::Fail(key, "a whole number was expected");
    // Large unsigned values are turned away before the signed conversion, where
    // 18446744073709551615 would wrap to -1. Negative numbers are left for AxisTypeFromNumber to
    // judge.
    const auto axis = value->is_number_unsigned() && value->get<std::uint64_t>() > 6
                          ? std::nullopt
                          : AxisTypeFromNumber(value->get<std::int64_t>());
    if (!axis) Fields::Fail(key, "not an axis set");
    out = *axis;
}

void Read(const Json& json, const char* key, std::vector<std::int32_t>& out) {
    const Json* value = Fields::Find(json, key);
    if (value == nullptr) return;
    if (!value->is_array()) Fields::Fail(key, "an array was expected");
    std::vector<std::int32_t> numbers;
    numbers.reserve(value->size());
    for (const Json& entry : *value) {
        // Read each entry through the 32-bit reader so range and type checks are the same.
        Json wrapper = Json::object();
        wrapper[key] = entry;
        std::int32_t number = 0;
        Fields::Read(wrapper, key, number);
        numbers.push_back(number);
    }
    // Assigned last, so a bad entry leaves the previous list whole; an empty array clears it.
    out = std::move(numbers);
}

void RequireObject(const Json& json, const char* what) { Fields::RequireObject(json, what); }

}  // namespace Spatium::RunDataJson
