/*
 * Shows a total and, beside it, the change on its way into that total. SetNumber keeps the old
 * total and starts a change; Update moves that change along its curve and at the end has
 * ApplyDelta add it in. timeShownDelta holds the state for all of them: negative means no change
 * is shown, zero or more is how long it has been up.
 */
#include "games/common/IntDeltaText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Spatium {

std::string SignedNumberText(std::int32_t value) {
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

void IntDeltaText::Start() {
    total = 0;
    if (tmp) tmp->text = std::to_string(total);
    if (tmpDelta) tmpDelta->gameObject()->SetActive(false);
}

void IntDeltaText::ApplyDelta() {
    total += delta;
    delta = 0;
    timeShownDelta = -1.0f;
    if (tmp) tmp->text = std::to_string(total);
    if (tmpDelta) tmpDelta->gameObject()->SetActive(false);
}

void IntDeltaText::PlaceDelta() {
    if (!tmpDelta) return;
    if (auto* rect = Engine::RectOf(tmpDelta->gameObject())) {
        // The curve scales the start offset, so a value of 1 puts the text exactly at
        // startPositionDelta.
        rect->anchoredPosition = startPositionDelta * curveDelta.Evaluate(timeShownDelta);
    }
}

void IntDeltaText::SetNumber(std::int32_t newTotal) {
    // A change still on show is applied first: the new total shows directly, counted once.
    if (timeShownDelta >= 0.0f) {
        delta = 0;
        total = newTotal;
        timeShownDelta = -1.0f;
        if (tmp) tmp->text = std::to_string(total);
        if (tmpDelta) tmpDelta->gameObject()->SetActive(false);
        return;
    }
    // With total 100 and newTotal 250, delta is 150 and Total() stays 100 until ApplyDelta makes
    // it 250.
    delta = newTotal - total;
    if (delta == 0) {
        timeShownDelta = -1.0f;
        if (tmpDelta) tmpDelta->gameObject()->SetActive(false);
        return;
    }
    timeShownDelta = 0.0f;
    if (tmpDelta) {
        tmpDelta->text = SignedNumberText(delta);
        tmpDelta->color = delta > 0 ? deltaColorPositive : deltaColorNegative;
        tmpDelta->gameObject()->SetActive(true);
    }
    PlaceDelta();
}

void IntDeltaText::Update() {
    if (timeShownDelta < 0.0f) return;
    timeShownDelta += Engine::Time::unscaledDeltaTime();
    PlaceDelta();
    if (timeShownDelta >= curveDelta.LastKeyTime()) ApplyDelta();
}

}  // namespace Spatium
