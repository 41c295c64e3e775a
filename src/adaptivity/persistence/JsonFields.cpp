/*
 * Turns JSON text into checked field values and back for the persistence records. ParseObject
 * gives the document, each Read looks its key up through Find and checks the type before it
 * assigns, and Fail reports a bad value with its key. Since assignment comes last, a refused value
 * leaves the output as it was.
 */
#include "adaptivity/persistence/JsonFields.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "adaptivity/FloatText.h"

namespace Tarvex::Persistence::JsonFields {

Json ParseObject(std::string_view text, std::string_view what) {
    Json json;
    // The library's own exceptions become std::invalid_argument here, so callers handle one type
    // for both broken text and a wrong root value.
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string(what) + ": not a JSON text (" + error.what() + ")");
    }
    RequireObject(json, what);
    return json;
}

void RequireObject(const Json& json, std::string_view what) {
    if (!json.is_object()) throw std::invalid_argument(std::string(what) + ": a JSON object was expected");
}

// Indent -1 puts everything on one line, and false keeps valid non-ASCII characters as UTF-8
// instead of escaping them.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

void WriteFloat(Json& json, const char* key, float value) { json[key] = FloatText::ForJson(value); }

// The pointer refers into json itself, so it holds only while json lives and is not changed.
const Json* Find(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

void Fail(const char* key, std::string_view problem) {
    throw std::invalid_argument(std::string(key) + ": " + std::string(problem));
}

namespace {

// Accepts only numbers stored as integers, so 1.0 is refused although its value is whole. Both
// bounds are inclusive.
std::int64_t ReadInteger(const Json& value, const char* key, std::int64_t low, std::int64_t high) {
    std::int64_t number = 0;
    if (value.is_number_integer()) {
        // An unsigned value above the signed maximum would turn negative on conversion:
        // 9223372036854775808 would become -9223372036854775808 and pass the 64-bit range check.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            Fail(key, "number out of range");
        }
        number = value.get<std::int64_t>();
    } else {
        Fail(key, "a whole number was expected");
    }
    if (number < low || number > high) Fail(key, "number out of range");
    return number;
}

}  // namespace

void Read(const Json& json, const char* key, float& out) {
    const Json* value = Find(json, key);
    if (value == nullptr) return;
    if (!value->is_number()) Fail(key, "a number was expected");
    // Beyond 32 bits it would read as infinity and be written back as null: refuse it here.
    const double number = value->get<double>();
    // The negated comparison also refuses NaN, for which the inner test is false.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) Fail(key, "the number does not fit 32 bits");
    out = static_cast<float>(number);
}

void Read(const Json& json, const char* key, double& out) {
    const Json* value = Find(json, key);
    if (value == nullptr) return;
    if (!value->is_number()) Fail(key, "a number was expected");
    out = value->get<double>();
}

void Read(const Json& json, const char* key, std::int32_t& out) {
    const Json* value = Find(json, key);
    if (value == nullptr) return;
    out = static_cast<std::int32_t>(ReadInteger(*value, key, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max()));
}

void Read(const Json& json, const char* key, std::int64_t& out) {
    const Json* value = Find(json, key);
    if (value == nullptr) return;
    out = ReadInteger(*value, key, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

void Read(const Json& json, const char* key, bool& out) {
    const Json* value = Find(json, key);
    if (value == nullptr) return;
    if (!value->is_boolean()) Fail(key, "true or false was expected");
    out = value->get<bool>();
}

void Read(const Json& json, const char* key, std::string& out) {
    const Json* value = Find(json, key);
    if (value == nullptr) return;
    if (value->is_null()) {
        out.clear();
        return;
    }
    if (!value->is_string()) Fail(key, "a string was expected");
    out = value->get<std::string>();
}

void Read(const Json& json, const char* key, AbilityType& out) {
    const Json* value = Find(json, key);
    if (value == nullptr) return;
    // The upper bound follows AbilityTypeCount, so the enumeration must stay numbered from 0
    // without gaps for each accepted number to name a value.
    out = static_cast<AbilityType>(ReadInteger(*value, key, 0, AbilityTypeCount - 1));
}

void Read(const Json& json, const char* key, AdaptivityItem::AnswerState& out) {
    const Json* value = Find(json, key);
    if (value == nullptr) return;
    // Accepts exactly -2, -1, 0 and 1; an answer state outside that range needs these bounds
    // changed as well.
    out = static_cast<AdaptivityItem::AnswerState>(ReadInteger(*value, key, -2, 1));
}

}  // namespace Tarvex::Persistence::JsonFields
