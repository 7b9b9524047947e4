/*
 * Loads the next scene after a timed wait: Start notes the time and launches the coroutine, while
 * Update fills the bar over the same delay.
 */
#include "game/core/StartNextScene.h"

#include <algorithm>

#include "kits/analytics/Analytics.h"

namespace sky {

void StartNextScene::Reflect(ClassBuilder<StartNextScene>& c) {
    c.Field("mNextScene", &StartNextScene::mNextScene);
    c.Field("mPlaySceneInSeconds", &StartNextScene::mPlaySceneInSeconds);
    c.Field("loadingBar", &StartNextScene::loadingBar);
}

void StartNextScene::Start() {
    AnalyticsStart(engine());
    startedAt_ = engine().time().time();
    StartCoroutine(OpenNextScene());
}

void StartNextScene::Update() {
    // A wait of zero or less leaves here, ahead of the division.
    if (!loadingBar || mPlaySceneInSeconds <= 0.0f) return;
    const double elapsed = engine().time().time() - startedAt_;
    // With a 6 second wait, 1.5 seconds fill 0.25.
    loadingBar->SetFillAmount(static_cast<float>(std::clamp(elapsed / mPlaySceneInSeconds, 0.0, 1.0)));
}

Routine StartNextScene::OpenNextScene() {
    co_await wait::Seconds(mPlaySceneInSeconds);
    engine().scenes().LoadScene(mNextScene);
}

}  // namespace sky
