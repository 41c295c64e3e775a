#include "campaign/PracticeAutoplay.h"

#include "campaign/DifficultySelectMenu.h"
#include "campaign/PracticeMenu.h"
#include "campaign/ShowGameOptionsMenu.h"
#include "core/startup/TransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/menus/ConfirmationDialog.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenu.h"

namespace Spatium {
namespace {

Engine::Handle<PracticeAutoplay>& InstanceHandle() {
    static Engine::Handle<PracticeAutoplay> instance;
    return instance;
}

bool PressButton(Engine::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

bool PressNamed(Engine::GameObject* root, const std::string& name) {
    for (Engine::Button* button : root->GetComponentsInChildren<Engine::Button>()) {
        if (button->gameObject()->name() == name) return PressButton(button);
    }
    return false;
}

}  // namespace

PracticeAutoplay* StartPracticeAutoplay(PracticeAutoplay::Settings settings) {
    if (InstanceHandle()) return InstanceHandle().Get();
    Engine::GameObject* object = Engine::GameObject::Create("PracticeAutoplay");
    Engine::World::Current()->DontDestroyOnLoad(object);
    PracticeAutoplay* autoplay = object->AddComponent<PracticeAutoplay>(std::move(settings));
    InstanceHandle() = autoplay;
    return autoplay;
}

void PracticeAutoplay::Awake() { nextAction_ = Engine::Time::unscaledTime() + settings_.actionPause; }

Menu* PracticeAutoplay::ShownMenu() {
    Menu* shown = nullptr;
    for (Menu* menu : Engine::World::Current()->FindObjectsOfType<Menu>()) {
        if (!menu->IsDestroyRequested() && !menu->gameObject()->IsDestroyRequested()) shown = menu;
    }
    return shown;
}

void PracticeAutoplay::Update() {
    if (Finished() || TransitionManager::currentlyLoadingScene()) return;
    if (Engine::Time::unscaledTime() < nextAction_) return;
    nextAction_ = Engine::Time::unscaledTime() + settings_.actionPause;
    if (IngameMenuManager::Instance()) {
        OnGameScene();
    } else {
        Act();
    }
}

void PracticeAutoplay::OnGameScene() {
    IngameMenuManager* ingame = IngameMenuManager::Instance();
    if (step_ != Step::PlayGame || !ingame->GameOver()) return;
    // As the player does: the game-over screen's way back to the menus.
    Engine::Log::Info("autoplay: game over, back to the menus");
    if (!PressButton(ingame->backToMainMenuGameOverButton.Get())) ingame->QuitToMenu();
    step_ = Step::LookAtScores;
}

void PracticeAutoplay::Act() {
    Menu* shown = ShownMenu();
    if (!shown) return;

    if (auto* practice = dynamic_cast<PracticeMenu*>(shown)) {
        if (practice->IsDialogRunning()) {
            // The welcome of the first visit: its only button.
            if (auto* dialog = Engine::World::Current()->FindObjectOfType<ConfirmationDialog>()) {
                const auto buttons = dialog->gameObject()->GetComponentsInChildren<Engine::Button>();
                if (!buttons.empty()) PressButton(buttons.front());
            }
            return;
        }
        if (step_ == Step::BackToPractice) {
            Engine::Log::Info("autoplay: back in the practice view, done");
            step_ = Step::Finished;
            if (settings_.onFinished) settings_.onFinished();
            return;
        }
        if (step_ == Step::OpenPractice) step_ = Step::StartGame;
        ShowGameOptionsMenu* dart = practice->DartPanel();
        if (!dart) return;
        if (!dart->IsOpen()) {
            PressButton(dart->PanelButton());
        } else {
            PressButton(dart->startButton.Get());
        }
        return;
    }

    if (auto* difficulty = dynamic_cast<DifficultySelectMenu*>(shown)) {
        if (step_ == Step::StartGame) {
            Engine::Log::Info("autoplay: starting the dart game");
            if (PressNamed(difficulty->gameObject(), "StartButton")) step_ = Step::PlayGame;
        } else if (step_ == Step::LookAtScores) {
            scoresSeen_.clear();
            for (const auto& row : difficulty->StatButtons()) {
                if (!row) continue;
                std::string line;
                for (Engine::Text* text : row->GetComponentsInChildren<Engine::Text>(true)) {
                    line += (line.empty() ? "" : " ") + text->text;
                }
                scoresSeen_.push_back(line);
                Engine::Log::Info("autoplay: score row " + line);
            }
            if (PressNamed(difficulty->gameObject(), "BackButton")) step_ = Step::BackToPractice;
        }
        return;
    }

    if (auto* main = dynamic_cast<MainMenu*>(shown)) {
        if (step_ == Step::OpenPractice || step_ == Step::LookAtScores) main->ChangeMenu(MenuType::PracticeView);
        return;
    }

    if (settings_.otherMenu) settings_.otherMenu(*shown);
}

}  // namespace Spatium
