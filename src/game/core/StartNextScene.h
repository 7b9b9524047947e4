#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace sky {

// The boot step: starts analytics, waits, then opens the first real scene.
class StartNextScene : public Component {
    SKY_COMPONENT(StartNextScene)
public:
    static void Reflect(ClassBuilder<StartNextScene>& c);

    int mNextScene = 1;
    float mPlaySceneInSeconds = 6.0f;
    // Optional: a filled bar that shows how much of the wait has passed.
    Ref<Image> loadingBar;

    void Start() override;
    void Update() override;

private:
    Routine OpenNextScene();
    double startedAt_ = 0.0;
};

}  // namespace sky
