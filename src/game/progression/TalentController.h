#pragma once

#include <vector>

#include "engine/anim/TweenAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sky {

// The talents screen. The player pays for an upgrade, not for a talent: the
// highlights flash at random for 5 s on the game clock and the talent that flashed
// last wins a level (one at level 5 is passed over by drawing again, unpaid). One
// price list advances with every upgrade; its end shows "ALL".
//
// The payment is taken only once it is covered, before the draw starts, and is
// written in one flush with a note of the draw it bought ("TalentDrawPaid"); the
// level is written in one flush with the note's removal. A draw cut short by
// leaving or quitting gives its level at once; one cut short by a crash is refunded
// at the next start (SettleUnfinishedPayments).
class TalentController : public Component {
    SKY_COMPONENT(TalentController)
public:
    static constexpr int kMaxLevel = 5;
    static void Reflect(ClassBuilder<TalentController>& c);

    static inline Ref<TalentController> Instance;

    Ref<Text> GameCoinsText;
    // Each a child of its talent's button; the button's second child is its lock overlay.
    std::vector<Ref<Image>> highlighters;
    Ref<Button> upgradeButton;
    Ref<Button> backbutton;
    int i = 0;
    std::vector<Ref<GameObject>> panels;
    Ref<Text> Price;
    std::vector<int> pricelist;
    std::vector<Ref<Text>> talentLevelNo;
    Ref<AudioSource> highlighterSound;
    int coins = 0;
    Ref<GameObject> pointingArrowTalents;
    Ref<GameObject> talentsonlypanel;
    Ref<GameObject> talentsPanel;
    Ref<GameObject> talentUnlockingNotice;
    // Says why UPGRADE waits: the hours still missing for the next price.
    Ref<Text> upgradeHint;
    // The first visit's guide on the talents-only overlay: what to do now.
    Ref<Text> guideHint;
    bool drawing = false;  // a draw is running

    void TalentsOpen();
    void TalentsOpenBack();
    void BackButtonTalent();
    void OnUpgradeButton();
    void HighlighterBlink();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int Level(int talent) const;
    bool AllAtTop() const;
    bool PanelOpen() const;
    int NextPrice() const;  // -1: no price left
    void ShowPrice();
    void ShowCoins();
    int CombatGain(int talent, int level) const;
    void GiveLevel(int talent, bool credited);
    void StartFlashing();
    void Replay(int talent);
    void FinishDraw();
    Routine Draw();

    // Each talent's combat value per level, kept from its panel so that a draw cut
    // short can still credit it.
    std::vector<std::vector<int>> combatGains_;
};

}  // namespace sky
