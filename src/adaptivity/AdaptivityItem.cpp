/*
 * Names answer states through a switch without a default, which lets compilers warn about an
 * unhandled state.
 */
#include "adaptivity/AdaptivityItem.h"

namespace Tarvex {

std::string ToString(AnswerState state) {
    switch (state) {
        case AnswerState::Denied: return "Denied";
        case AnswerState::Unanswered: return "Unanswered";
        case AnswerState::Failed: return "Failed";
        case AnswerState::Success: return "Success";
    }
    // Reached only by undefined values: 5 gives "5".
    return std::to_string(static_cast<std::int32_t>(state));
}

}  // namespace Tarvex
