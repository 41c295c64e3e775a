// The confirmation-dialog routine: one at a time, the menu frozen meanwhile, the chosen case.
#include "MenuFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "ui/menus/ConfirmationDialog.h"
#include "ui/menus/Menu.h"

namespace Spatium::Testing {
namespace {

// Opens a yes/no popup over a menu with two buttons and checks that the menu is frozen until an
// answer arrives, then restored. Open builds the popup and passes two callbacks that count the
// answers; the tests answer through a button or the dialog's own method and run frames so that the
// waiting routine can react. The menu's buttons and its event system are switched off while a
// dialog runs, and both must come back afterwards.
class DialogMenu : public Menu {};

class DialogTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Engine::GameObject* canvas = Engine::Ui::CreateCanvas("Canvas");
        menu = Engine::Ui::CreateObject(canvas->transform(), "Menu")->AddComponent<DialogMenu>();
        keep = Engine::Ui::CreateButton(menu->transform(), "Keep", "keep");
        doomed = Engine::Ui::CreateButton(menu->transform(), "Doomed", "doomed");
        menuEvents = Engine::Ui::CreateEventSystem();
        // Lets the menu and its widgets start before a test opens a dialog.
        Frames(1);
    }

    // The callbacks keep references to both counters, so the caller's variables must live until
    // the dialog is answered.
    ConfirmationDialog* Open(int& yes, int& no, bool destroyDoomedOnYes = false) {
        Engine::GameObject* canvas = Menu::CreateBaseCanvas();
        Menu::CreateTwoOptionsPopup(canvas->transform(), "deleteProfilePopup_Title", "deleteProfilePopup_Subtitle");
        // A handle and not the raw pointer, because the callback runs frames later and has to
        // notice whether the button still exists.
        Engine::Handle<Engine::Button> target = doomed;
        menu->ShowConfirmationDialog(
            canvas,
            [&yes, target, destroyDoomedOnYes] {
                ++yes;
                if (destroyDoomedOnYes && target) Engine::GameObject::Destroy(target->gameObject());
            },
            [&no] { ++no; });
        return canvas->GetComponentInChildren<ConfirmationDialog>();
    }

    DialogMenu* menu = nullptr;
    Engine::Button* keep = nullptr;
    Engine::Button* doomed = nullptr;
    Engine::GameObject* menuEvents = nullptr;
};

TEST_F(DialogTest, FreezesTheMenuUntilAnsweredThenRunsTheCaseAndRestores) {
    int yes = 0, no = 0;
    ConfirmationDialog* dialog = Open(yes, no);
    Frames(2);
    EXPECT_TRUE(menu->IsDialogRunning());
    EXPECT_FALSE(keep->interactable);
    EXPECT_FALSE(menuEvents->activeSelf());

    // The popup's first button says no.
    Frames(1);
    // Goes through the real button, so its wiring to the "no" case is covered as well.
    dialog->gameObject()->GetComponentsInChildren<Engine::Button>()[0]->Press();
    Frames(2);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(menu->IsDialogRunning());
    EXPECT_TRUE(keep->interactable);
    EXPECT_TRUE(menuEvents->activeSelf());
    EXPECT_EQ(Engine::GameObject::Find("BaseCanvas"), nullptr);
}

TEST_F(DialogTest, ASecondDialogIsDiscardedAtOnce) {
    int yes = 0, no = 0;
    Open(yes, no);
    int yes2 = 0, no2 = 0;
    Engine::GameObject* second = Menu::CreateBaseCanvas();
    Engine::Handle<Engine::GameObject> secondHandle = second;
    menu->ShowConfirmationDialog(second, [&yes2] { ++yes2; }, [&no2] { ++no2; });
    // After one frame the second canvas is gone and the first dialog still waits; neither replaces
    // the other.
    Frames(1);
    EXPECT_FALSE(secondHandle);
    EXPECT_TRUE(menu->IsDialogRunning());
}

TEST_F(DialogTest, WidgetsTheYesCaseDestroyedAreNotTouchedAfterwards) {
    int yes = 0, no = 0;
    ConfirmationDialog* dialog = Open(yes, no, true);
    Frames(1);
    dialog->OnYesBtnPressed();
    Frames(3);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(Engine::GameObject::Find("Doomed"), nullptr);
    // Restoring goes through the buttons that were frozen. The destroyed one has to be skipped,
    // and the remaining one still has to be reached.
    EXPECT_TRUE(keep->interactable);
}

TEST_F(DialogTest, BackIsIgnoredWhileTheDialogRuns) {
    int yes = 0, no = 0;
    Open(yes, no);
    Frames(1);
    // Leaving now would remove the menu while its dialog is still waiting for an answer.
    menu->BackToPreviousMenu();
    EXPECT_TRUE(menu->IsDialogRunning());
}

}  // namespace
}  // namespace Spatium::Testing
