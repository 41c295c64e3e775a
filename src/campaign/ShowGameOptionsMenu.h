#pragma once
// One game's panel in the practice view: closed it shows the game's name beside its picture
// dimmed; its button opens it (after the other panels have closed) with the picture in full colour, the description
// and the play button, and brings it into view.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace Spatium {

class ShowGameOptionsMenu : public Engine::Component {
public:
    static constexpr const char* kHighlighted = "isHighlighted";
    static constexpr const char* kOpenState = "OpenGamePanel";
    static constexpr const char* kClosedState = "GamePanelClosed";
    static constexpr const char* kClosingState = "CloseGamePanel";
    static constexpr float kAnimationSeconds = 0.25f;

    Engine::Handle<Engine::Button> startButton;
    Engine::Handle<Engine::Scrollbar> scrollbar;
    Engine::Handle<Engine::ScrollRect> scrollRect;  // the practice list the panel lies in
    Engine::Handle<Engine::GameObject> details;     // description and buttons, shown while open
    Engine::Handle<Engine::Image> preview;
    // The picture of the game the preview shows (kept here; the image holds only its name).
    std::shared_ptr<Engine::Texture> previewPicture;
    bool shouldScrollInsteadOfSnapping = false;
    glm::vec4 coloredPreview{1.0f};
    glm::vec4 blackWhitePreview{1.0f};

    void Awake() override;
    void Update() override;

    void HighlightThisPanel();
    void CloseThisPanel();
    void ChangeButtonState(bool newInteractableStatus);
    bool IsOpen() const;
    Engine::Button* PanelButton() const { return button_.Get(); }
    Engine::Animator* PanelAnimator() const { return animator_.Get(); }

    Engine::Routine GetIntoFocus(bool useAlternativeScrollingIfNeeded);

private:
    Engine::Routine WaitForClose();
    Engine::Routine ScrollDown();
    void CollectSiblings();
    static bool UseKeyboardNavigation();

    Engine::Handle<Engine::Animator> animator_;
    Engine::Handle<Engine::Button> button_;
    bool focused_ = false;  // the selection was on the panel or in it last frame
    std::vector<Engine::Handle<ShowGameOptionsMenu>> siblings_;
    bool focusStartWhenOpen_ = false;  // opened by keyboard or controller
};

}  // namespace Spatium
