#pragma once
// The widget gallery scene ("WidgetGallery"): one of every widget, for looking and for tests.
namespace Engine {

class World;

inline constexpr const char* kWidgetGalleryScene = "WidgetGallery";

void RegisterWidgetGalleryScene(World& world);
// Builds the gallery in the scene being created.
void BuildWidgetGallery();

}  // namespace Engine
