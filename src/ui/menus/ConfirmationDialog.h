#pragma once
// The answer of a popup: the first button under it says no, the second yes.
#include <cstdint>

#include "engine/core/Component.h"

namespace Spatium {

enum class PopupResult : std::int32_t { NONE = 0, YES = 1, NO = 2 };

class ConfirmationDialog : public Engine::Component {
public:
    PopupResult Result = PopupResult::NONE;

    void OnYesBtnPressed() { Result = PopupResult::YES; }
    void OnNoBtnPressed() { Result = PopupResult::NO; }
    void Start() override;
};

}  // namespace Spatium
