#pragma once
// DejaVu Sans (regular and bold) in several sizes in Dear ImGui's font atlas, with Latin-1 and
// Latin Extended-A (German umlauts and ß) and the common punctuation. The atlas cannot change
// inside an ImGui frame, so loading happens outside one: the app can call Load() after creating
// the ImGui context; otherwise the first canvas arranges it after the first drawn frame.
#include <string>

struct ImFont;

namespace Engine::UiFonts {

// Adds the fonts to the current context's atlas (once per atlas). False when no context exists,
// a frame is running, or the font files are missing (the ImGui default font is then used).
bool Load();
// Forgets the fonts of a Dear ImGui context about to be destroyed (a later context may reuse its
// atlas address).
void Unload();
bool Loaded();
// Loads when it can and, when the OpenGL backend already uploaded the atlas, uploads it again.
void EnsureLoaded();

// The loaded font closest to the pixel size (ImGui scales it to the exact size when drawing).
ImFont* Get(float pixelSize, bool bold);

// The first character of the UTF-8 text that the atlas has no glyph for (it would show as "?"),
// or 0 when every character can be drawn. Icons are shapes (Icon), never such characters.
unsigned int FirstMissingGlyph(const std::string& text);

// The folder the font files come from.
std::string FontFolder();

}  // namespace Engine::UiFonts
