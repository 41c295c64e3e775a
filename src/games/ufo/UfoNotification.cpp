/*
 * A catch swaps the lights' material and restarts a timer; Update counts it up and then puts back
 * the material Start remembered.
 */
#include "games/ufo/UfoNotification.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace Spatium {

void UfoNotification::Start() {
    if (lights) originalMaterial = lights->material();
}

void UfoNotification::Change(const std::shared_ptr<Engine::Material>& material) {
    if (lights && material) lights->SetMaterial(material);
    changeMaterial = true;
    // A catch during the wait starts the full time again, so the newest colour gets its two
    // seconds.
    timeUntilMaterialChange = 0.0f;
}

void UfoNotification::ChangeUfoMaterialToCorrectHumanLight() { Change(materialRightHuman); }
void UfoNotification::ChangeUfoMaterialToWrongHumanLight() { Change(materialWrongHuman); }

void UfoNotification::Update() {
    if (!changeMaterial) return;
    timeUntilMaterialChange += Engine::Time::deltaTime();
    if (timeUntilMaterialChange <= materialChangeWaitingTime) return;
    if (lights && originalMaterial) lights->SetMaterial(originalMaterial);
    changeMaterial = false;
}

}  // namespace Spatium
