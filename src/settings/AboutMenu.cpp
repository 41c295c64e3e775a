/*
 * Builds the about panel and opens its two links, the website and a prepared feedback mail. Build
 * creates the widgets, adds the menu component and connects the buttons to it. Both links end in
 * Open, the one place where a replacement opener takes over from the system.
 */
#include "settings/AboutMenu.h"

#include "core/language/LanguageHelper.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "settings/FeedbackMail.h"
#include "settings/SettingsWidgets.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {

// A set openUrl replaces the system call entirely, and its result is passed on.
bool AboutMenu::Open(const std::string& url) const {
    return openUrl ? openUrl(url) : Engine::AppServices::OpenUrl(url);
}

// The language is read at each click, so the link follows a change made while the menu exists. An
// empty address opens nothing.
void AboutMenu::GoToWebsite() {
    const std::string url = FeedbackMail::WebsiteUrl(websiteHost, LanguageHelper::CurrentLanguage());
    if (!url.empty()) Open(url);
}

// Version, system and device details are gathered at the click, not when the panel is built.
void AboutMenu::SendFeedbackMail() {
    Open(FeedbackMail::LinkFromTexts(Engine::AppServices::Version(), Engine::AppServices::OperatingSystem(),
                                     Engine::AppServices::GetDeviceInfo()));
}

Engine::GameObject* AboutMenu::Build(Engine::Transform* parent) {
    // One flag decides both the panel height (900 instead of 760) and whether the note is created,
    // so the taller panel appears only together with its text.
    const bool withNote = LanguageHelper::Document().Find(kDeviceNoteKey) != nullptr;
    Engine::Image* panel = MenuWidgets::CreateMenuPanel(parent, "AboutView", 1160.0f, withNote ? 900.0f : 760.0f);
    Engine::GameObject* view = panel->gameObject();
    Engine::Text* title =
        MenuWidgets::CreateLabel(view->transform(), "Title", "aboutMenu_Title", MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {SettingsWidgets::kRowWidth, 100.0f};
    Engine::Text* description = MenuWidgets::CreateLabel(view->transform(), "Description", "aboutMenu_Description",
                                                         MenuWidgets::kBodySize, Engine::TextAnchor::UpperLeft);
    Engine::RectOf(description->gameObject())->sizeDelta = {SettingsWidgets::kRowWidth, 230.0f};

    Engine::Button* website = MenuWidgets::CreateMenuButton(view->transform(), "WebsiteButton", "aboutMenu_Website");
    Engine::Button* feedback = MenuWidgets::CreateMenuButton(view->transform(), "FeedbackButton", "aboutMenu_Feedback");
    // Shown once the language files carry it.
    if (withNote) {
        Engine::Text* note = MenuWidgets::CreateLabel(view->transform(), "DeviceNote", kDeviceNoteKey,
                                                      MenuWidgets::kBodySize * 0.8f, Engine::TextAnchor::UpperCenter);
        Engine::RectOf(note->gameObject())->sizeDelta = {SettingsWidgets::kRowWidth, 110.0f};
    }
    Engine::Button* back = MenuWidgets::CreateMenuButton(view->transform(), "BackButton", "standard_Back");

    AboutMenu* menu = view->AddComponent<AboutMenu>();
    // The listeners keep a handle and test it at each click, instead of relying on a raw pointer
    // to the menu.
    Engine::Handle<AboutMenu> self(menu);
    website->onClick.AddListener([self] {
        if (self) self->GoToWebsite();
    });
    feedback->onClick.AddListener([self] {
        if (self) self->SendFeedbackMail();
    });
    // Leaving needs no saving step, as this menu changes no settings.
    back->onClick.AddListener([self] {
        if (self) self->BackToPreviousMenu();
    });
    return view;
}

void AboutMenu::OnShown() { SettingsWidgets::SelectFirst(gameObject()); }

}  // namespace Spatium
