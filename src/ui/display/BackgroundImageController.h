#pragma once
// A background picture that cross-fades through a list of pictures: fade in from black over half
// a second, stay timeForEachBackground seconds, fade out to black, show the next picture. Runs on
// game time while its object is active, starting anew each time it is enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace Spatium {

class BackgroundImageController : public Engine::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;

    std::vector<unsigned int> backgrounds;  // textures
    float timeForEachBackground = 8.0f;
    std::size_t backgroundIndex = 0;

    // The picture; the image on the same object when unset.
    Engine::Handle<Engine::Image> image;

    void Awake() override;
    void OnEnable() override;

private:
    Engine::Routine Cycle();
    Engine::Routine Fade(bool in);
};

}  // namespace Spatium
