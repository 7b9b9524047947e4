#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Button.h"

namespace sky {

// A panel that pops up on its own every waitTime seconds of game time and offers
// six items in turn; its action button runs the item's action once per showing.
// The place in the cycle is kept across plays. While one of the screen's failure
// panels is shown, the timed panel is not.
class PannelTimerManager : public Component {
    SKY_COMPONENT(PannelTimerManager)
public:
    static constexpr int kItems = 6;
    static void Reflect(ClassBuilder<PannelTimerManager>& c);

    Ref<GameObject> Pannel;
    std::vector<Ref<GameObject>> FailPannel;
    Ref<GameObject> Wing;
    Ref<GameObject> Spring;
    Ref<GameObject> ColorSpark;
    Ref<GameObject> ColorBottle;
    Ref<GameObject> Skin;
    Ref<GameObject> Pet;
    Ref<Button> Ad;
    Ref<Button> Close;
    // One action per item, in cycle order.
    std::vector<ActionBinding> functions;
    float waitTime = 40.0f;
    bool isWaiting = true;
    std::vector<Ref<GameObject>> trackObjects;
    int trackIndex = 0;
    float remainingTime = 0.0f;
    bool wasFailPannelActive = false;

    void OnButtonClick();
    void ClosePannel();
    void LoadTrackIndex();
    void SaveTrackIndex();
    void ResetSavedData();
    void ShowAd();
    void Volume();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool AnyFailPannelShown() const;
    void StartCycle();
    Routine Cycle();

    RoutineId cycle_;
    bool loaded_ = false;
};

}  // namespace sky
