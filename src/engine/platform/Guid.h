#pragma once
// GUIDs in their standard text form: 32 hexadecimal digits in groups 8-4-4-4-12 joined by hyphens.
#include <string>
#include <string_view>

namespace Engine {

// True only for the standard form (no braces, no other separators; either letter case).
bool IsGuid(std::string_view text);

// A new random (version 4) GUID in lower case.
std::string NewGuid();

}  // namespace Engine
