/*
 * Declares a tap-driven showroom component whose references and lists are wired by the scene. Its
 * methods share planeCount: a tap sets it, and buying and selecting use it. There is no static
 * instance, so it is reached through its scene actions or a reference.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace sky {

// The private-aircraft showroom: tap a plane, buy it, choose it; choosing fixes
// the mode to the private-aircraft mode and opens its level selection.
class PlaneSelection2 : public Component {
    SKY_COMPONENT(PlaneSelection2)
public:
    // Has to equal LevelSelectionBillianare::kPrivateMode, which checks the mode stored by
    // SelectPlane.
    static constexpr int kPrivateMode = 6;
    static constexpr int kPlanButtons = 3;
    static void Reflect(ClassBuilder<PlaneSelection2>& c);

    std::vector<Ref<GameObject>> planes;
    int planeCount = 0;
    // Price of the last locked plane tapped; tapping an owned one leaves it unchanged.
    int planePrice = 0;
    Ref<Button> selectBtn;
    Ref<Button> buyButton;
    Ref<GameObject> LockedImg;
    Ref<Text> unlockText;
    Ref<Text> PlanePrice;
    Ref<Text> price;
    Ref<Text> currentPoints;
    Ref<Text> notEnoughMoneyText;
    Ref<GameObject> notenoughmoneyPanel;
    std::vector<Ref<GameObject>> planNumLock;
    // Costs by plan, with plan k at entry k - 1.
    std::vector<int> HoursToBuyPlan;
    Ref<AudioSource> myAudio;
    SceneLoad myAsync;

    void ShowPlaneSelectionScreen();
    void ActivatePlanes();
    void onPlaneClick(int count);
    void BuyPlaneBillianare();
    void SelectPlane();
    void onBacktoMainMenu();
    void BuyPlan1();
    void BuyPlan2();
    void BuyPlan3();
    void DisableText();
    void ShowPoints();
    void PlaySound();

    void Start() override;
    void Update() override;

private:
    void BuyPlan(int k);
    Routine LoadingRoutine(std::string sceneName);
};

}  // namespace sky
