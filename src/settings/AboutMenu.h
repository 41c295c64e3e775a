#pragma once
// About the game: the project website in the player's language and a feedback mail prepared
// with a short report on the device (the panel says which details it holds).
#include <functional>
#include <string>

#include "ui/menus/Menu.h"

namespace Spatium {

class AboutMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/AboutView";
    // The website's address; its pages are "/en/home.html" and "/index.html".
    static constexpr const char* kDefaultWebsiteHost = "https://spatium.example.org";
    // The text under the feedback button that lists the device details of the mail.
    static constexpr const char* kDeviceNoteKey = "aboutMenu_FeedbackDeviceNote";

    std::string websiteHost = kDefaultWebsiteHost;
    // Opens a link in the system's browser or mail program; tests put their own.
    std::function<bool(const std::string&)> openUrl;

    void GoToWebsite();
    void SendFeedbackMail();

    static Engine::GameObject* Build(Engine::Transform* parent);

private:
    bool Open(const std::string& url) const;

protected:
    void OnShown() override;
};

}  // namespace Spatium
