// The main menu's stack of replaced menus, and going back.
#include "MenuFixture.h"

#include "engine/ui/Button.h"
#include "ui/menus/CreditsMenu.h"
#include "ui/menus/Menu.h"

namespace Spatium::Testing {
namespace {

// Checks the main menu manager's stack: changing hides the current menu and puts it on the stack,
// going back destroys the shown menu and reveals the one below. SetUp registers three plain
// screens and lets the manager open the main view in its first frame. Tests then call ChangeMenu
// or BackToPreviousMenu on the shown menu and compare the stack size with what is active.
// Destroyed screens are gone only after a frame, so the checks for them follow one.
class PlainMenu : public Menu {};

class StackTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        RegisterPanel<PlainMenu>("Test/Main");
        RegisterPanel<PlainMenu>("Test/Profiles");
        RegisterPanel<PlainMenu>("Test/About");
        MainMenuManager::RegisterViewTemplate(MenuType::MainView, "Test/Main");
        MainMenuManager::RegisterViewTemplate(MenuType::ProfileView, "Test/Profiles");
        MainMenuManager::RegisterViewTemplate(MenuType::AboutView, "Test/About");
        Engine::GameObject* canvas = Engine::Ui::CreateCanvas("Canvas");
        manager = Engine::Ui::CreateObject(canvas->transform(), "Manager")->AddComponent<MainMenuManager>();
        Engine::Ui::CreateEventSystem();
        Frames(1);  // the manager opens the main view when it starts
    }

    // Panels are named after their template path, so the path also finds the object. Null means
    // that no such object was found.
    Menu* Shown(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Find(name);
        return object ? object->GetComponent<Menu>() : nullptr;
    }

    MainMenuManager* manager = nullptr;
};

TEST_F(StackTest, ChangeHidesAndBackRestoresAndDestroys) {
    Menu* main = Shown("Test/Main");
    ASSERT_NE(main, nullptr);
    Engine::GameObject* profiles = main->ChangeMenu(MenuType::ProfileView);
    ASSERT_NE(profiles, nullptr);
    EXPECT_FALSE(main->gameObject()->activeSelf());
    EXPECT_EQ(manager->GetPreviousMenu(), main);

    Menu* about = Shown("Test/Profiles")->ChangeMenu(MenuType::AboutView)->GetComponent<Menu>();
    // The main and the profile view are both hidden and waiting.
    EXPECT_EQ(manager->ClosedMenuCount(), 2u);

    // The handle outlives the menu and shows whether going back destroyed it or merely hid it.
    Engine::Handle<Engine::GameObject> aboutObject = about->gameObject();
    about->BackToPreviousMenu();
    Frames(1);
    EXPECT_FALSE(aboutObject);
    EXPECT_TRUE(profiles->activeSelf());
    Shown("Test/Profiles")->BackToPreviousMenu();
    Frames(1);
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_EQ(manager->ClosedMenuCount(), 0u);

    // Back with an empty stack does nothing in the main menu.
    main->BackToPreviousMenu();
    Frames(1);
    EXPECT_TRUE(main->gameObject()->activeSelf());
}

TEST_F(StackTest, AMenuWithoutAScreenLeavesTheCurrentOneShown) {
    Menu* main = Shown("Test/Main");
    // The fixture clears the registered views, so the credits have none here. The manager has to
    // find that out before hiding the current menu, or nothing would be left on the screen.
    EXPECT_EQ(main->ChangeMenu(MenuType::CreditsView), nullptr);
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_EQ(manager->ClosedMenuCount(), 0u);
    EXPECT_FALSE(MainMenuManager::HasView(MenuType::CreditsView));
    EXPECT_TRUE(MainMenuManager::HasView(MenuType::AboutView));
}

TEST_F(StackTest, CancelGoesBackOnceEvenWhenThePreviousMenuShowsInTheSameFrame) {
    Menu* main = Shown("Test/Main");
    main->ChangeMenu(MenuType::ProfileView);
    Shown("Test/Profiles")->ChangeMenu(MenuType::AboutView);
    Frames(1);
    // A real key event goes through the input manager, so the cancel key is read in the frame by
    // whichever menus are active.
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    Engine::InputManager::Instance().HandleEvent(escape);
    Frames(1);
    // About went back to Profiles; Profiles, shown again in the same frame, stays.
    EXPECT_EQ(Shown("Test/About"), nullptr);
    ASSERT_NE(Shown("Test/Profiles"), nullptr);
    EXPECT_TRUE(Shown("Test/Profiles")->gameObject()->activeSelf());
    // The stack goes from 2 to 1. Had Profiles reacted to the same key press, it would be 0 with
    // the main view shown.
    EXPECT_EQ(manager->ClosedMenuCount(), 1u);
}

TEST_F(StackTest, CreditsOpenFromTheMainViewAndGoBack) {
    // Registered after the manager has started, which works because the view is looked up when the
    // menu changes.
    RegisterCreditsViewTemplate();
    Menu* main = Shown("Test/Main");
    Engine::GameObject* credits = main->ChangeMenu(MenuType::CreditsView);
    ASSERT_NE(credits, nullptr);
    ASSERT_NE(credits->GetComponent<CreditsMenu>(), nullptr);
    Frames(1);
    credits->GetComponentInChildren<Engine::Button>()->Press();
    Frames(1);
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_EQ(Engine::GameObject::Find("CreditsView"), nullptr);
}

TEST_F(StackTest, ASecondManagerRemovesItself) {
    Engine::GameObject* second = Engine::GameObject::Create("Second");
    // The first manager has to stay the instance; the second removes its whole object, not just
    // the component.
    second->AddComponent<MainMenuManager>();
    Frames(1);
    EXPECT_EQ(MainMenuManager::Instance(), manager);
    EXPECT_EQ(Engine::GameObject::Find("Second"), nullptr);
}

}  // namespace
}  // namespace Spatium::Testing
