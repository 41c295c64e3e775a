#pragma once
// Reading and writing record fields in JSON. Readers are strict about types and lenient about
// missing keys: a missing key keeps the field's default (older files lack newer fields), a value of
// the wrong type raises std::invalid_argument naming the key, so a corrupt file is reported, never
// half-read into wrong values.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "adaptivity/AbilityType.h"
#include "adaptivity/AdaptivityItem.h"

namespace Tarvex::Persistence::JsonFields {

using Json = nlohmann::ordered_json;

// The parsed text; raises std::invalid_argument (naming what) when it is not JSON or not an object.
Json ParseObject(std::string_view text, std::string_view what);
// Raises std::invalid_argument (naming what) unless json is an object.
void RequireObject(const Json& json, std::string_view what);

// Compact text without whitespace. Bytes that are not valid UTF-8 (a name typed on some device)
// become U+FFFD instead of failing the whole record, so a session is never lost over one string.
std::string Dump(const Json& json);

// 32-bit floats are written in their shortest form and read back to the same value.
void WriteFloat(Json& json, const char* key, float value);

void Read(const Json& json, const char* key, float& out);
void Read(const Json& json, const char* key, double& out);
void Read(const Json& json, const char* key, std::int32_t& out);
void Read(const Json& json, const char* key, std::int64_t& out);
void Read(const Json& json, const char* key, bool& out);
// null reads as the empty string: an absent string is written as one.
void Read(const Json& json, const char* key, std::string& out);
// Enumerations are stored as numbers; a number that names no value is refused.
void Read(const Json& json, const char* key, AbilityType& out);
void Read(const Json& json, const char* key, AdaptivityItem::AnswerState& out);

// The value under key, or nullptr when the key is missing.
const Json* Find(const Json& json, const char* key);

// Raises std::invalid_argument: "<key>: <problem>".
[[noreturn]] void Fail(const char* key, std::string_view problem);

}  // namespace Tarvex::Persistence::JsonFields
