#include "scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "scenes/SceneBuilders.h"
#include "scenes/demo/DemoScene.h"

namespace sky {

void RegisterGameScenes(Engine& engine) {
    Scenes& scenes = engine.scenes();
    scenes.Register("Demo", 0, BuildDemoScene);
    scenes.Register("DemoHangar", 101, BuildDemoHangarScene);
}

}  // namespace sky
