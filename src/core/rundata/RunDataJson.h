#pragma once
// JSON readers for the field types of run records, on top of the record rules of the adaptivity
// engine: a missing key keeps the field, a value of the wrong type is refused naming the key.
#include <cstdint>
#include <vector>

#include "adaptivity/persistence/JsonFields.h"
#include "core/rundata/AxisType.h"

namespace Spatium::RunDataJson {

using Json = Tarvex::Persistence::JsonFields::Json;
using Tarvex::Persistence::JsonFields::WriteFloat;

void Read(const Json& json, const char* key, std::int32_t& out);
void Read(const Json& json, const char* key, bool& out);
// null reads as the empty string.
void Read(const Json& json, const char* key, std::string& out);
// A number beyond the 32-bit range is refused: it would read as infinity, which JSON cannot
// hold, and the record could not be read back after its next save.
void Read(const Json& json, const char* key, float& out);
// An axis set is stored as its number; a number outside 0..6 is refused.
void Read(const Json& json, const char* key, AxisType& out);
void Read(const Json& json, const char* key, std::vector<std::int32_t>& out);

// Raises std::invalid_argument unless json is an object; `what` names the record.
void RequireObject(const Json& json, const char* what);

}  // namespace Spatium::RunDataJson
