/*
 * Builds the whole canvas tree once, in the constructor, and keeps handles to just the elements
 * that change during play. The setters write through those handles and check each one first, so a
 * missing element is skipped. Nothing is read back from the game: callers push in finished texts,
 * a fill share and colours. The fading wrong-catch text is the one part with its own clock, which
 * StartWrongFade sets and Tick runs down, so it stands still unless Tick is called every frame.
 */
#include "games/ufo/UfoHud.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace Spatium {

namespace {
// The anchor doubles as the pivot, so the position is the offset between matching points of parent
// and child. With anchor {1, 0} and position {-24, 24}, the panel's own corner sits 24 units in
// from the same corner of its parent, whatever the panel's size.
void Place(Engine::GameObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rect = Engine::RectOf(object);
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
}
const glm::vec4 kPanel{0.06f, 0.08f, 0.14f, 0.75f};
const glm::vec4 kLight{0.96f, 0.96f, 0.98f, 1.0f};
const glm::vec4 kBonus{148.0f / 255.0f, 238.0f / 255.0f, 66.0f / 255.0f, 1.0f};
}  // namespace

UfoHud::UfoHud(const std::string& wantedCaption, const std::string& caughtCaption, const std::string& wrongText) {
    using namespace Engine;
    GameObject* canvas = Ui::CreateCanvas(kCanvasName, 10);
    canvas_ = Handle<GameObject>(canvas);
    Transform* root = canvas->transform();

    Image* wanted = Ui::CreatePanel(root, "WantedPanel", kPanel);
    wanted->cornerRadius = 12.0f;
    Place(wanted->gameObject(), {0, 0}, {24, 24}, {250, 300});
    Text* caption = Ui::CreateText(wanted->transform(), "WantedCaption", wantedCaption, 34.0f, TextAnchor::MiddleCenter);
    caption->color = kLight;
    Place(caption->gameObject(), {0.5f, 0}, {0, 6}, {240, 44});
    // The offsets inside this panel stack along one axis: the caption covers 6 to 50, the frame 54
    // to 214 and the colour swatch 226 to 270, out of a height of 300. Changing one height means
    // moving those after it.
    Image* frame = Ui::CreatePanel(wanted->transform(), "PictureFrame", {0.85f, 0.9f, 0.95f, 0.25f});
    frame->cornerRadius = 8.0f;
    Place(frame->gameObject(), {0.5f, 0}, {0, 54}, {160, 160});
    Image* picture = Ui::CreatePanel(frame->transform(), "WantedPicture", {1, 1, 1, 1});
    picture->raycastTarget = false;
    Place(picture->gameObject(), {0.5f, 0.5f}, {0, 0}, {150, 150});
    picture_ = Handle<Image>(picture);
    Image* swatch = Ui::CreatePanel(wanted->transform(), "WantedColor", {1, 1, 1, 1});
    swatch->cornerRadius = 8.0f;
    Place(swatch->gameObject(), {0.5f, 0}, {0, 226}, {160, 44});
    swatch_ = Handle<Image>(swatch);

    // Shares the wanted panel's inset and width. Its offset of 340 is that panel's 24 + 300 plus a
    // gap of 16.
    Image* distancePanel = Ui::CreatePanel(root, "DistancePanel", kPanel);
    distancePanel->cornerRadius = 12.0f;
    Place(distancePanel->gameObject(), {0, 0}, {24, 340}, {250, 90});
    Text* distance = Ui::CreateText(distancePanel->transform(), "DistanceText", "", 48.0f, TextAnchor::MiddleCenter);
    distance->color = {1.0f, 0.85f, 0.3f, 1.0f};
    Place(distance->gameObject(), {0.5f, 0.5f}, {0, 0}, {240, 90});
    distance_ = Handle<Text>(distance);

    Image* timer = Ui::CreatePanel(root, "Countdown", kPanel);
    timer->cornerRadius = 12.0f;
    Place(timer->gameObject(), {0.5f, 0}, {0, 24}, {520, 80});
    Image* track = Ui::CreatePanel(timer->transform(), "Track", {1, 1, 1, 0.15f});
    track->cornerRadius = 8.0f;
    Place(track->gameObject(), {0, 0.5f}, {20, 0}, {340, 30});
    // Has the same place and size as the track, so a fill of 1 covers it exactly. Progress changes
    // fillAmount alone and never the rectangle.
    Image* fill = Ui::CreatePanel(timer->transform(), "Fill", {0.4f, 0.85f, 1.0f, 1.0f});
    fill->fillMethod = FillMethod::Horizontal;
    fill->cornerRadius = 8.0f;
    Place(fill->gameObject(), {0, 0.5f}, {20, 0}, {340, 30});
    fill_ = Handle<Image>(fill);
    // The bar ends at 20 + 340 = 360 and this text starts at 520 - 20 - 140 = 360, so the two meet
    // without overlapping.
    Text* countdown = Ui::CreateText(timer->transform(), "CountdownText", "", 40.0f, TextAnchor::MiddleRight);
    countdown->color = kLight;
    Place(countdown->gameObject(), {1, 0.5f}, {-20, 0}, {140, 80});
    countdown_ = Handle<Text>(countdown);
    // A child of the canvas, not of the countdown panel, so its offset counts from the canvas
    // edge: 24 + 80 for the panel, plus 6.
    Text* bonus = Ui::CreateText(root, "BonusText", "", 48.0f, TextAnchor::MiddleCenter);
    bonus->color = kBonus;
    Place(bonus->gameObject(), {0.5f, 0}, {0, 110}, {300, 70});
    bonus_ = Handle<Text>(bonus);

    Image* caughtPanel = Ui::CreatePanel(root, "CaughtPanel", kPanel);
    caughtPanel->cornerRadius = 12.0f;
    Place(caughtPanel->gameObject(), {1, 0}, {-24, 24}, {330, 80});
    Text* caughtCaptionText =
        Ui::CreateText(caughtPanel->transform(), "CaughtCaption", caughtCaption, 34.0f, TextAnchor::MiddleLeft);
    caughtCaptionText->color = kLight;
    Place(caughtCaptionText->gameObject(), {0, 0.5f}, {20, 0}, {220, 80});
    Text* caught = Ui::CreateText(caughtPanel->transform(), "CaughtText", "0", 44.0f, TextAnchor::MiddleRight);
    caught->color = kBonus;
    Place(caught->gameObject(), {1, 0.5f}, {-20, 0}, {100, 80});
    caught_ = Handle<Text>(caught);

    // Created with alpha 0: the text is in place from the start but stays invisible until
    // StartWrongFade.
    Text* wrong = Ui::CreateText(root, "WrongText", wrongText, 52.0f, TextAnchor::MiddleCenter);
    wrong->color = {1.0f, 0.35f, 0.3f, 0.0f};
    Place(wrong->gameObject(), {0.5f, 0.5f}, {0, -120}, {900, 90});
    wrong_ = Handle<Text>(wrong);
}

// The image stores only the GL texture number, so this object holds the shared pointer to keep the
// texture alive while it is shown. With no picture the number is 0 and the picture square itself
// takes the person's colour; the swatch takes it in both cases.
void UfoHud::SetWanted(std::shared_ptr<Engine::Texture2D> picture, const glm::vec4& colour) {
    pictureTexture_ = std::move(picture);
    if (picture_) picture_->texture = pictureTexture_ ? pictureTexture_->GlTexture() : 0;
    if (picture_ && !pictureTexture_) picture_->color = colour;
    if (swatch_) swatch_->color = colour;
}

void UfoHud::SetDistance(const std::string& text) {
    if (distance_) distance_->text = text;
}

void UfoHud::SetCaught(const std::string& text) {
    if (caught_) caught_->text = text;
}

void UfoHud::SetCountdown(float fill, const std::string& text) {
    if (fill_) fill_->fillAmount = std::clamp(fill, 0.0f, 1.0f);
    if (countdown_) countdown_->text = text;
}

// The colour is rewritten on each call because only its alpha varies; the caller does the fading
// through alpha, which is clamped to 0 to 1.
void UfoHud::SetBonus(const std::string& text, float alpha) {
    if (!bonus_) return;
    bonus_->text = text;
    bonus_->color = kBonus;
    bonus_->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

// A second wrong catch during a fade starts the full time again.
void UfoHud::StartWrongFade() {
    wrongLeft_ = kWrongFadeSeconds;
    if (wrong_) wrong_->color.a = 1.0f;
}

// Alpha is the share of time left, so 1.5 of 3 seconds gives 0.5. Stopping the time at exactly 0
// makes the last step write alpha 0, after which the early return leaves the text alone.
void UfoHud::Tick(float unscaledDeltaTime) {
    if (wrongLeft_ <= 0.0f) return;
    wrongLeft_ = std::max(0.0f, wrongLeft_ - unscaledDeltaTime);
    if (wrong_) wrong_->color.a = wrongLeft_ / kWrongFadeSeconds;
}

}  // namespace Spatium
