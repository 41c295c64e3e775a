#pragma once
// A world with the interface toolkit's selection system and a fake clock.
#include <gtest/gtest.h>

#include "core/startup/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenuManager.h"

namespace Spatium::Testing {

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::InputManager::Instance().ResetState();
        MainMenuManager::ClearViewTemplates();
        IngameMenuManager::ClearPanelTemplates();
        gameManager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    void TearDown() override { Engine::Time::SetTimeScale(1.0f); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.RunFrame(1.0f / 30.0f);
    }

    // A panel template whose menu is of type M, registered under `path`.
    template <typename M>
    static void RegisterPanel(const std::string& path) {
        Engine::Templates::Register(path, [path](Engine::Transform* parent) {
            Engine::GameObject* panel = Engine::Ui::CreateObject(parent, path);
            panel->AddComponent<M>();
            return panel;
        });
    }

    Engine::World world;
    GameManager* gameManager = nullptr;
};

}  // namespace Spatium::Testing
