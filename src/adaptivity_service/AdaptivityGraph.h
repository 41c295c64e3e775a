#pragma once
// The developer's graph window of an adaptive session: the pool's difficulties in pool order and
// the ability estimate after each answer, drawn as Dear ImGui line plots while the object is
// active. Development builds only.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Spatium {

class AdaptivityGraph : public Engine::Component {
public:
    static constexpr const char* kWindowTitle = "Adaptivity graph";

    // Builds the graph object from the "Prefabs/UI/Graph" template (registered on first use) under
    // the parent, at local position 0 and scale 1.
    static Engine::GameObject* Create(Engine::Transform* parent);
    // Control (left or right) held and G pressed in this frame.
    static bool ToggleRequested();

    void SetDifficulties(std::vector<float> difficulties);
    void AddAbility(float ability) { abilities_.push_back(ability); }
    const std::vector<float>& Difficulties() const { return difficulties_; }
    const std::vector<float>& Abilities() const { return abilities_; }

    void Update() override;

private:
    std::vector<float> difficulties_;
    std::vector<float> abilities_;
};

}  // namespace Spatium
