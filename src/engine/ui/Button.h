#pragma once
// A push button: a click or a submit runs onClick.
#include "engine/ui/Callback.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Callback<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    // Runs onClick when the button is active and interactable.
    void Press();
};

}  // namespace Engine
