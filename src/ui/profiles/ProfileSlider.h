#pragma once
// The profiles side by side on a horizontal strip. The focused panel is shown larger in the
// middle; arrows, keys or a drag move the focus to the neighbouring profile with a short slide;
// a click or "Submit" on the focused panel makes its profile the current one (marked).
//
// Panels are placed and scaled absolutely (panel i at distanceBetweenElements * i, the strip at
// -distanceBetweenElements * focus, focused panel at activePanelScale times its size), and a slide
// ends exactly on its target, so the strip never drifts however often it moves.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Templates.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Selectable;
class Text;
}  // namespace Engine

namespace Spatium {

class Profile;

// One profile's panel: its button, name, current-profile marker, and its size at scale 1.
class ProfilePanel : public Engine::Component {
public:
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::Text> nameText;
    Engine::Handle<Engine::Image> marker;
    glm::vec2 baseSize{300.0f, 200.0f};
    float baseFontSize = 34.0f;

    // The panel at `scale` times its base size (text included).
    void SetScale(float scale);
    float scale() const { return scale_; }

private:
    float scale_ = 1.0f;
};

class ProfileSlider : public Engine::Component {
public:

    float activePanelScale = 1.5f;
    float distanceBetweenElements = 420.0f;
    float sliderThreshold = 80.0f;
    float slideSpeed = 0.125f;  // share of the slide per frame
    Engine::Handle<Engine::ScrollRect> scrollComponent;
    Engine::Handle<Engine::RectTransform> sliderAnchor;
    // Builds one panel, best with a ProfilePanel (else its button, first text and size are
    // taken); the built-in panel when unset.
    Engine::Templates::Factory sliderPanelTemplate;
    std::vector<Engine::Handle<Engine::Selectable>> profileButtons;

    // Rebuilds the panels from the stored profiles, focused on the current one.
    void UpdateProfiles();
    // A positive factor focuses the previous profile, a negative one the next.
    void SelectSlide(float directionFactor);
    // The focused profile becomes the current one.
    void UpdateCurrentProfile();

    const std::vector<Engine::Handle<ProfilePanel>>& profilePanels() const { return profilePanels_; }
    std::size_t selectedProfileIndex() const { return selectedProfileIndex_; }
    std::size_t currentProfileIndex() const { return currentProfileIndex_; }
    bool slideLock() const { return slideLock_; }
    // The focused panel's profile, or nullptr without profiles.
    Profile* SelectedProfile() const;
    // The strip's own offset, moved by dragging the scroll area.
    float OwnOffset() const;

    void Update() override;

    // The built-in panel: a rounded button with the name and a "current profile" marker.
    static Engine::GameObject* CreateDefaultPanel(Engine::Transform* parent);
    // The strip inside a horizontal drag area of the given visible size, as a child of parent.
    static ProfileSlider* Create(Engine::Transform* parent, glm::vec2 size);

private:
    Profile* ProfileAt(std::size_t index) const;
    ProfilePanel* PanelAt(std::size_t index) const;
    void SetAnchorX(float x);
    float AnchorX() const;
    void Focus(std::size_t index);
    void CheckKeys();
    Engine::Routine Slide(float directionFactor, std::size_t target);

    std::vector<Engine::Handle<ProfilePanel>> profilePanels_;
    std::size_t selectedProfileIndex_ = 0;
    std::size_t currentProfileIndex_ = 0;
    bool slideLock_ = true;
    bool previouslyInteractive_ = true;
};

}  // namespace Spatium
