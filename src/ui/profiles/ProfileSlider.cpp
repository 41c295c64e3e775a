/*
 * Lays out one panel per profile on an anchor inside a draggable strip and tracks two indices: the
 * focused panel and the one marked as current. Update turns keys and drags into SelectSlide, which
 * starts Slide; that moves the focus at once and the anchor over several frames. Pressing the
 * focused panel makes its profile current. slideLock_ is true while a new slide may start. Panels
 * and profiles are matched by index alone, so UpdateProfiles has to run after the list of profiles
 * changes.
 */
#include "ui/profiles/ProfileSlider.h"

#include <cmath>

#include "core/persistence/PersistenceManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

// Axis values from -0.3 to 0.3 count as no input, so a stick slightly off centre does not start a
// slide.
constexpr float kAxisDeadZone = 0.3f;
const glm::vec4 kMarkerColor{0.98f, 0.66f, 0.15f, 1.0f};

}  // namespace

// Works from the base values and not from the present size, so repeated calls do not add up: a
// base of 300 by 200 at scale 1.5 gives 450 by 300 each time.
void ProfilePanel::SetScale(float scale) {
    scale_ = scale;
    Engine::RectTransform* rect = Engine::RectOf(gameObject());
    rect->sizeDelta = baseSize * scale;
    if (Engine::Text* text = nameText.Get()) text->fontSize = baseFontSize * scale;
}

Engine::GameObject* ProfileSlider::CreateDefaultPanel(Engine::Transform* parent) {
    Engine::Button* button = Engine::Ui::CreateButton(parent, "ProfilePanel", "");
    Engine::GameObject* panel = button->gameObject();
    if (auto* image = panel->GetComponent<Engine::Image>()) image->cornerRadius = 24.0f;
    Engine::Text* name = panel->GetComponentInChildren<Engine::Text>();
    name->bold = true;
    // The last inset, 56, is the marker's height of 44 plus its offset of 12, which keeps the name
    // clear of the bar.
    Engine::RectOf(name->gameObject())->Stretch(16.0f, 16.0f, 16.0f, 56.0f);
    // The marker: a bar with "Current profile" along the panel's foot.
    Engine::Image* marker = Engine::Ui::CreatePanel(panel->transform(), "CurrentMarker", kMarkerColor);
    // Lets a click on the bar reach the panel's button.
    marker->raycastTarget = false;
    Engine::RectTransform* markerRect = Engine::RectOf(marker->gameObject());
    markerRect->anchorMin = {0.0f, 1.0f};
    markerRect->anchorMax = {1.0f, 1.0f};
    markerRect->pivot = {0.5f, 1.0f};
    markerRect->sizeDelta = {-24.0f, 44.0f};
    markerRect->anchoredPosition = {0.0f, -12.0f};
    Engine::Text* markerText = MenuWidgets::CreateLabel(marker->transform(), "Label", "profileMenu_Current", 26.0f);
    markerText->color = Engine::Ui::DefaultStyle().text;
    Engine::RectOf(markerText->gameObject())->Stretch();

    auto* profilePanel = panel->AddComponent<ProfilePanel>();
    profilePanel->button = button;
    profilePanel->nameText = name;
    profilePanel->marker = marker;
    profilePanel->baseSize = {300.0f, 200.0f};
    profilePanel->baseFontSize = MenuWidgets::kBodySize;
    profilePanel->SetScale(1.0f);
    return panel;
}

ProfileSlider* ProfileSlider::Create(Engine::Transform* parent, glm::vec2 size) {
    Engine::GameObject* area = Engine::Ui::CreateObject(parent, "ProfileSliderArea");
    Engine::RectOf(area)->sizeDelta = size;
    area->AddComponent<Engine::RectMask2D>();
    // Drags anywhere over the strip reach the scroll area.
    Engine::Image* hit = area->AddComponent<Engine::Image>();
    hit->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);

    Engine::GameObject* strip = Engine::Ui::CreateObject(area->transform(), "ProfileSlider");
    Engine::RectTransform* stripRect = Engine::RectOf(strip);
    stripRect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    // Two objects share the movement: the scroll area drags the strip, while the slider moves this
    // anchor within it. That keeps the drag offset apart from the position of the focused profile.
    Engine::GameObject* anchor = Engine::Ui::CreateObject(strip->transform(), "SliderAnchor");
    Engine::RectOf(anchor)->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});

    auto* scroll = area->AddComponent<Engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    // A drag pulls the strip aside and it springs back on release; far enough, it slides on.
    scroll->movementType = Engine::MovementType::Elastic;
    scroll->content = stripRect;
    auto* slider = strip->AddComponent<ProfileSlider>();
    slider->scrollComponent = scroll;
    slider->sliderAnchor = Engine::RectOf(anchor);
    return slider;
}

Profile* ProfileSlider::ProfileAt(std::size_t index) const {
    PersistenceManager* persistence = PersistenceManager::Instance();
    // Covers an index that has outlived its profile, for example after a deletion and before the
    // rebuild.
    if (!persistence || index >= persistence->Profiles().size()) return nullptr;
    return (persistence->Profiles().begin() + static_cast<std::ptrdiff_t>(index))->get();
}

ProfilePanel* ProfileSlider::PanelAt(std::size_t index) const {
    return index < profilePanels_.size() ? profilePanels_[index].Get() : nullptr;
}

// Without panels the index still reads 0, so the list is tested first; otherwise a profile that is
// not on the slider could be returned.
Profile* ProfileSlider::SelectedProfile() const {
    return profilePanels_.empty() ? nullptr : ProfileAt(selectedProfileIndex_);
}

float ProfileSlider::OwnOffset() const { return Engine::RectOf(gameObject())->anchoredPosition.x; }

float ProfileSlider::AnchorX() const { return sliderAnchor ? sliderAnchor->anchoredPosition.x : 0.0f; }

void ProfileSlider::SetAnchorX(float x) {
    if (Engine::RectTransform* anchor = sliderAnchor.Get()) anchor->anchoredPosition.x = x;
}

// Throws all panels away and builds them again from the persistence manager's list. Focus goes to
// the current profile, or to the first one if there is no current profile.
void ProfileSlider::UpdateProfiles() {
    for (const auto& panel : profilePanels_) {
        if (panel) Engine::GameObject::Destroy(panel->gameObject());
    }
    profilePanels_.clear();
    selectedProfileIndex_ = 0;
    currentProfileIndex_ = 0;
    // A slide stopped halfway never reaches its own last steps, so the lock, the scroll area and
    // the strip's offset are put back by hand below. Otherwise the slider would stay locked.
    StopAllRoutines();
    slideLock_ = true;
    if (scrollComponent) scrollComponent->SetEnabled(true);
    Engine::RectOf(gameObject())->anchoredPosition.x = 0.0f;

    PersistenceManager* persistence = PersistenceManager::Instance();
    // Leaves the panel list empty, which Update takes as the sign to switch the profile buttons
    // off.
    if (!persistence || persistence->Profiles().empty() || !sliderAnchor) {
        SetAnchorX(0.0f);
        return;
    }
    const Profile* current = persistence->CurrentProfile();
    bool foundCurrent = false;
    std::size_t i = 0;
    for (const auto& profile : persistence->Profiles()) {
        Engine::Transform* anchor = sliderAnchor->transform();
        Engine::GameObject* object = sliderPanelTemplate ? sliderPanelTemplate(anchor) : CreateDefaultPanel(anchor);
        ProfilePanel* panel = object->GetComponent<ProfilePanel>();
        Engine::RectTransform* rect = Engine::RectOf(object);
        if (!panel) {
            // A template without the panel description: its button, first text and size serve.
            panel = object->AddComponent<ProfilePanel>();
            panel->button = object->GetComponentInChildren<Engine::Button>(true);
            panel->nameText = object->GetComponentInChildren<Engine::Text>(true);
            panel->baseSize = rect->sizeDelta;
            if (panel->nameText) panel->baseFontSize = panel->nameText->fontSize;
        }
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {distanceBetweenElements * static_cast<float>(i), 0.0f};
        if (Engine::Text* name = panel->nameText.Get()) {
            // A name is shown as typed, never read as colour tags.
            name->richText = false;
            name->text = profile->ProfileName();
        }
        Engine::Handle<ProfileSlider> self(this);
        if (Engine::Button* button = panel->button.Get()) {
            // The listener needs no index: only the focused panel's button is enabled, so a press
            // always concerns selectedProfileIndex_.
            button->onClick.AddListener([self] {
                if (self) self->UpdateCurrentProfile();
            });
            // Left and right move the strip, not the selection; down leads to the menu's buttons.
            button->navigation.mode = Engine::NavigationMode::Explicit;
            if (!profileButtons.empty()) button->navigation.selectOnDown = profileButtons.front();
        }
        const bool isCurrent = profile.get() == current;
        panel->SetScale(isCurrent ? activePanelScale : 1.0f);
        if (panel->button) panel->button->SetEnabled(isCurrent);
        if (panel->marker) panel->marker->gameObject()->SetActive(isCurrent);
        if (isCurrent) {
            selectedProfileIndex_ = currentProfileIndex_ = i;
            foundCurrent = true;
        }
        profilePanels_.emplace_back(panel);
        ++i;
    }
    // The first panel gets the focus but no marker, since focusing a profile does not choose it.
    // The list is not empty here, so a first panel exists.
    if (!foundCurrent) {
        ProfilePanel* first = PanelAt(0);
        first->SetScale(activePanelScale);
        if (first->button) first->button->SetEnabled(true);
    }
    // Shifts the anchor against the focused panel's own position so that it lands in the centre:
    // with panels 400 apart, the third sits at 800 and the anchor goes to -800.
    SetAnchorX(-distanceBetweenElements * static_cast<float>(selectedProfileIndex_));
    // Keys move the strip only while the focused panel is the selected object, as CheckKeys
    // demands.
    if (ProfilePanel* focused = PanelAt(selectedProfileIndex_); focused && focused->button) focused->button->Select();
}

// Changes size, enabled button and selection but moves nothing; Slide does the moving. An index
// without a panel leaves everything as it was.
void ProfileSlider::Focus(std::size_t index) {
    ProfilePanel* previous = PanelAt(selectedProfileIndex_);
    ProfilePanel* next = PanelAt(index);
    if (!next) return;
    next->SetScale(activePanelScale);
    if (next->button) next->button->SetEnabled(true);
    // The selection moves on before the old button is switched off: a switched-off button keeps
    // the look it had last, and it would stay marked as selected.
    const bool hadSelection = previous && previous->button && previous->button->hasSelection();
    if (hadSelection && next->button) next->button->Select();
    // Focusing the same panel again must not shrink it or switch its button off.
    if (previous && previous != next) {
        previous->SetScale(1.0f);
        if (previous->button) previous->button->SetEnabled(false);
    }
    selectedProfileIndex_ = index;
}

// The sign is the way the strip moves: positive moves it right and brings in the previous profile,
// negative brings in the next. At either end, and during a slide, the call does nothing.
void ProfileSlider::SelectSlide(float directionFactor) {
    if (directionFactor == 0.0f || !slideLock_) return;
    if (directionFactor > 0.0f) {
        if (selectedProfileIndex_ == 0) return;
        StartRoutine(Slide(1.0f, selectedProfileIndex_ - 1));
    } else {
        // Adding 1 to the index, and not subtracting 1 from the size, keeps the unsigned
        // comparison right for an empty list.
        if (selectedProfileIndex_ + 1 >= profilePanels_.size()) return;
        StartRoutine(Slide(-1.0f, selectedProfileIndex_ + 1));
    }
}

Engine::Routine ProfileSlider::Slide(float directionFactor, std::size_t target) {
    // Taken before the first wait, so that a key still held in the next frame cannot start a
    // second slide.
    slideLock_ = false;
    Focus(target);
    // The strip's drag offset is handed to the anchor, so the panels do not jump.
    const float start = AnchorX() + std::fabs(OwnOffset()) * directionFactor;
    // With panels 400 apart, a drag of -60 that leads from the first profile to the second gives a
    // start of 0 - 60 = -60 and an end of -400.
    const float end = -distanceBetweenElements * static_cast<float>(target);
    // Off during the slide, so that the scroll area does not move the strip while the anchor is
    // travelling.
    if (scrollComponent) scrollComponent->SetEnabled(false);
    Engine::RectOf(gameObject())->anchoredPosition.x = 0.0f;
    // The step is counted per frame, not per second: 0.25 takes four frames. Zero or less would
    // never end the loop, so it becomes 1, which jumps after a single frame.
    const float step = slideSpeed > 0.0f ? slideSpeed : 1.0f;
    for (float t = 0.0f; t < 1.0f; t += step) {
        SetAnchorX(start + (end - start) * t);
        co_await Engine::NextFrame{};
    }
    // The loop ends before drawing t = 1, so the exact target is set here.
    SetAnchorX(end);
    if (scrollComponent) scrollComponent->SetEnabled(true);
    slideLock_ = true;
    // Selects the panel even if the old one was not selected, for instance after a drag, so that
    // the keys work from here on.
    if (ProfilePanel* focused = PanelAt(selectedProfileIndex_); focused && focused->button) focused->button->Select();
}

void ProfileSlider::UpdateCurrentProfile() {
    ProfilePanel* focused = PanelAt(selectedProfileIndex_);
    Profile* profile = SelectedProfile();
    if (!focused || !profile) return;
    if (focused->marker) focused->marker->gameObject()->SetActive(true);
    // The indices can be equal although nothing was marked: without a current profile both start
    // at 0. Hiding the old marker then would hide the one just shown.
    if (currentProfileIndex_ != selectedProfileIndex_) {
        if (ProfilePanel* old = PanelAt(currentProfileIndex_); old && old->marker) old->marker->gameObject()->SetActive(false);
    }
    if (PersistenceManager* persistence = PersistenceManager::Instance()) persistence->SetCurrentProfile(profile);
    currentProfileIndex_ = selectedProfileIndex_;
}

void ProfileSlider::CheckKeys() {
    ProfilePanel* focused = PanelAt(selectedProfileIndex_);
    Engine::EventSystem* events = Engine::EventSystem::current();
    // Once the selection has gone down to the menu's buttons, left and right no longer move the
    // strip.
    if (!focused || !events || events->currentSelectedGameObject() != focused->gameObject()) return;
    const float axis = Engine::InputManager::Instance().GetAxisRaw("Horizontal");
    // The axis is read as a state and not as a press, so holding a direction starts the next slide
    // as soon as the last one ends.
    const float direction = axis > kAxisDeadZone ? 1.0f : axis < -kAxisDeadZone ? -1.0f : 0.0f;
    // Right focuses the next profile. "Submit" reaches the focused panel's button itself.
    SelectSlide(-direction);
}

void ProfileSlider::Update() {
    const bool hasPanels = !profilePanels_.empty();
    // The buttons are written only when panels appear or vanish, not every frame.
    if (hasPanels != previouslyInteractive_) {
        for (const auto& button : profileButtons) {
            if (button) button->interactable = hasPanels;
        }
        previouslyInteractive_ = hasPanels;
    }
    if (!hasPanels) return;
    CheckKeys();
    const float own = OwnOffset();
    // The sign of the offset gives the direction of the slide. A shorter drag is left to the
    // scroll area, which springs back.
    if (std::fabs(own) > sliderThreshold) SelectSlide(own);
}

}  // namespace Spatium
