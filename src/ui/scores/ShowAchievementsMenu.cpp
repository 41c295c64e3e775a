/*
 * Fills a panel with one entry per achievement definition and fades those the given profile has
 * not unlocked. Build creates the panel, sets the anchor and wires the back button;
 * ShowAchievementsForProfile needs that anchor, so it comes second. It may be called again for
 * another profile, since the entries vector remembers what to remove.
 */
#include "ui/scores/ShowAchievementsMenu.h"

#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/scores/ScoresPanel.h"

namespace Spatium {

std::vector<Achievement> ShowAchievementsMenu::GetAllAchievements() {
    // Without a persistence manager the list is empty, so Build still works and shows the empty
    // line.
    const PersistenceManager* persistence = PersistenceManager::Instance();
    return persistence ? persistence->Achievements() : std::vector<Achievement>{};
}

Engine::GameObject* ShowAchievementsMenu::InstantiateAchievementById(std::int32_t id, Engine::Transform* instanceParent,
                                                                    const std::optional<Achievement>& achmnt) {
    // A definition passed in wins and the id is not looked at. It also spares fetching the whole
    // list again for each entry.
    if (achmnt) return CreateAchievementEntry(instanceParent, *achmnt);
    for (const Achievement& achievement : GetAllAchievements()) {
        if (achievement.Id() == id) return CreateAchievementEntry(instanceParent, achievement);
    }
    return nullptr;
}

void ShowAchievementsMenu::ShowAchievementsForProfile(const std::string& profileName) {
    // Cleared before the checks below, so an unknown profile leaves an empty list and not the
    // entries of the previous one.
    ScoresPanel::Clear(entries);
    const PersistenceManager* persistence = PersistenceManager::Instance();
    const Profile* profile = persistence ? persistence->Profiles().Find(profileName) : nullptr;
    if (!achievementsAnchor || !profile) return;
    for (const Achievement& achievement : GetAllAchievements()) {
        Engine::GameObject* entry =
            InstantiateAchievementById(achievement.Id(), achievementsAnchor->transform(), achievement);
        if (!entry) continue;
        const auto images = entry->GetComponentsInChildren<Engine::Image>(true);
        // Depends on the order of the entry's images: the first drops to half opacity and the
        // second takes the grey. With fewer than two images a locked entry looks like an unlocked
        // one.
        if (!persistence->IsAchievementUnlocked(achievement.Id(), profile) && images.size() > 1) {
            images[0]->color.a = 0.5f;
            images[1]->color = unachievedColor;
        }
        // Selectable, so keyboard and controller players can walk (and scroll) through the list.
        auto* selectable = entry->AddComponent<Engine::Selectable>();
        selectable->targetGraphic = images.empty() ? nullptr : images[0];
        Engine::Ui::ApplyStyleTints(selectable);
        entries.emplace_back(entry);
    }
    // Something has to hold the selection for keyboard and controller use: the first entry, else
    // the back button.
    if (!entries.empty()) {
        if (auto* first = entries.front()->GetComponent<Engine::Selectable>()) first->Select();
    } else if (Engine::Transform* back = transform()->Find("BackButton")) {
        if (auto* button = back->gameObject()->GetComponent<Engine::Button>()) button->Select();
    }
}

Engine::GameObject* ShowAchievementsMenu::Build(Engine::Transform* parent) {
    ScoresPanel::Parts parts =
        ScoresPanel::Create(parent, "AchievementsView", "achievementsMenu_Title", "achievementsMenu_None", 640.0f);
    // The click comes long after Build returns, when the panel may be gone, so the callback holds
    // a handle it can test and not a raw pointer.
    const Engine::Handle<Engine::GameObject> handle(parts.view);
    parts.back->onClick.AddListener([handle] {
        if (auto* menu = handle ? handle->GetComponent<ShowAchievementsMenu>() : nullptr) menu->BackToPreviousMenu();
    });
    auto* menu = parts.view->AddComponent<ShowAchievementsMenu>();
    menu->achievementsAnchor = parts.content->gameObject();
    // The list is never empty while the game has achievements.
    parts.empty->SetActive(GetAllAchievements().empty());
    return parts.view;
}

}  // namespace Spatium
