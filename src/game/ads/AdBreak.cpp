/*
 * Interrupts play at a fixed period with a panel that offers an ad. OpenBreak pauses the level
 * through UIManager and shows the panel; WatchAd undoes that pause, while ClosePanel only hides
 * the panel and leaves the level paused.
 */
#include "game/ads/AdBreak.h"

#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "kits/ads/AdsManager.h"

namespace sky {

void AdBreak::Reflect(ClassBuilder<AdBreak>& c) {
    c.Action("OpenBreak", &AdBreak::OpenBreak);
    c.Action("WatchAd", &AdBreak::WatchAd);
    c.Action("ClosePanel", &AdBreak::ClosePanel);
    c.Field("AdPanel", &AdBreak::AdPanel);
    c.Field("InvokeHere", &AdBreak::InvokeHere);
    c.Field("breaks", &AdBreak::breaks);
}

void AdBreak::OnEnable() {
    if (InvokeHere) InvokeRepeating("OpenBreak", kPeriod, kPeriod);
}

// The name must match the one given to InvokeRepeating, or the timer would outlive the disable.
void AdBreak::OnDisable() { CancelInvoke("OpenBreak"); }

void AdBreak::OpenBreak() {
    AdsManager* ads = AdsManager::Of(engine());
    UIManager* ui = UIManager::instance.Get();
    if (!ads || !ads->autoAds || !ui || !ui->IsLive()) return;
    // Only in flight: not over a briefing, a pause, a result or a loading screen.
    if (engine().time().timeScale() == 0.0f) return;
    const GameManager* gm = GameManager::instance.Get();
    // A false flag skips the break; without a GameManager this test is passed over.
    if (gm && !gm->callGameOverOnce) return;
    for (const Ref<GameObject>& panel :
         {ui->instructionDialogue, ui->gameWinDialogue, ui->gameOverDialogue, ui->loadingDialogue}) {
        if (panel && panel->activeInHierarchy()) return;
    }
    ++breaks;
    ui->Pause();
    SetActive(AdPanel, true);
}

// The level resumes once the ad has gone, so nothing flies unseen under it.
void AdBreak::WatchAd() {
    SetActive(AdPanel, false);
    auto resume = [] {
        if (UIManager* ui = UIManager::instance.Get()) ui->Resume();
    };
    AdsManager* ads = AdsManager::Of(engine());
    AdsManager::FullScreenEvents events;
    events.dismissed = resume;
    // When no ad is shown, the level is resumed at once, or it would stay paused. The event holds
    // its own copy of resume, so calling it after the move is fine.
    if (!ads || !ads->ShowInterstitial(std::move(events))) resume();
}

void AdBreak::ClosePanel() { SetActive(AdPanel, false); }

}  // namespace sky
