#pragma once
// The small popup that announces achievements the moment they are unlocked, in a corner above
// everything else, in games too. It stays fully visible for two seconds, then fades out until
// `maxTimeOnDisplay`, in real time (also while a game is paused), and removes itself. Further
// achievements stack in the same popup and start its time afresh.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
class Graphic;
}  // namespace Engine

namespace Spatium {

class UnlockAchievementsPopup : public Engine::Component {
public:
    static constexpr float kOpaqueTime = 2.0f;

    Engine::Handle<Engine::GameObject> popupContent;
    float maxTimeOnDisplay = 6.0f;
    float timeAlreadyOnDisplay = 0.0f;

    // A new popup canvas (kept across scenes) with nothing in it yet.
    static UnlockAchievementsPopup* Create();

    void AddUnlockedAchievementInPopup(std::int32_t achievementNumber);
    // 0 while opaque, rising to 1 at `maxTimeOnDisplay`.
    float FadeAt(float timeOnDisplay) const;

    void Update() override;

private:
    struct Faded {
        Engine::Handle<Engine::Graphic> graphic;
        float alpha = 1.0f;
    };
    void CollectGraphics();
    std::vector<Faded> graphics_;
};

// Sits on the shared managers: shows each achievement the profile store unlocks, reusing the
// popup while it is up.
class AchievementAnnouncer : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    UnlockAchievementsPopup* popup() const { return popup_.Get(); }

private:
    void Announce(std::int32_t achievementNumber);
    Engine::Subscription subscription_;
    Engine::Handle<UnlockAchievementsPopup> popup_;
};

}  // namespace Spatium
