#include "game/ads/AdBreak.h"

#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "kits/ads/AdsManager.h"

namespace sky {

namespace {
constexpr std::string_view kCancel = "Cancel";  // Esc and the pad's Start
}  // namespace

void AdBreak::Reflect(ClassBuilder<AdBreak>& c) {
    c.Action("OpenBreak", &AdBreak::OpenBreak);
    c.Action("WatchAd", &AdBreak::WatchAd);
    c.Action("ClosePanel", &AdBreak::ClosePanel);
    c.Field("AdPanel", &AdBreak::AdPanel);
    c.Field("InvokeHere", &AdBreak::InvokeHere);
    c.Field("breaks", &AdBreak::breaks);
    c.Field("flown", &AdBreak::flown);
}

// A disabled and enabled break starts its period again.
void AdBreak::OnEnable() { flown = 0.0f; }

bool AdBreak::PanelUp() const { return AdPanel && AdPanel->activeInHierarchy(); }

// Only in flight: not over a briefing, a pause, a result or a loading screen.
bool AdBreak::InFlight() const {
    const UIManager* ui = UIManager::instance.Get();
    if (!ui || !ui->IsLive() || PanelUp()) return false;
    if (engine().time().timeScale() == 0.0f) return false;
    const GameManager* gm = GameManager::instance.Get();
    if (gm && !gm->callGameOverOnce) return false;
    for (const Ref<GameObject>& panel :
         {ui->instructionDialogue, ui->gameWinDialogue, ui->gameOverDialogue, ui->loadingDialogue, ui->pauseDialogue,
          ui->openWorldPausepauseDialogue, ui->TPPpauseDialogue}) {
        if (panel && panel->activeInHierarchy()) return false;
    }
    return true;
}

void AdBreak::Update() {
    if (PanelUp()) {
        // Esc is NOT NOW, whichever of the level's keys saw it first: the pause
        // screen's own Esc may have resumed under this panel, so the pause is put back.
        Input& input = engine().input();
        const UIManager* ui = UIManager::instance.Get();
        const bool resumedUnder =
            engine().time().timeScale() != 0.0f || (ui && ui->pauseDialogue && !ui->pauseDialogue->activeInHierarchy());
        if (input.GetButtonDown(kCancel) || resumedUnder) {
            input.UseButtonDown(kCancel);
            ClosePanel();
        }
        return;
    }
    if (!InvokeHere || !InFlight()) return;
    flown += engine().time().deltaTime();
    if (flown < kPeriod) return;
    flown = 0.0f;
    OpenBreak();
}

void AdBreak::OpenBreak() {
    AdsManager* ads = AdsManager::Of(engine());
    UIManager* ui = UIManager::instance.Get();
    if (!ads || !ads->autoAds || !InFlight()) return;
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

// NOT NOW: the level stays paused at the pause panel the break lies on.
void AdBreak::ClosePanel() {
    SetActive(AdPanel, false);
    UIManager* ui = UIManager::instance.Get();
    if (!ui) return;
    const bool paused =
        engine().time().timeScale() == 0.0f && ui->pauseDialogue && ui->pauseDialogue->activeInHierarchy();
    if (!paused) ui->Pause();
}

}  // namespace sky
