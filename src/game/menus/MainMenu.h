/*
 * Declares a component whose references and lists are wired by the scene and whose showroom
 * methods share one current plane index. Awake publishes it through Instance and OnDestroy
 * withdraws it, so other code should ask Of, which also checks the engine. References may be left
 * empty where the methods test them first.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace sky {

// The main menu's controller: canvases, the click sound, the store pages, the
// talents gate, and the plane showroom (browse, buy, choose).
class MainMenu : public Component {
    SKY_COMPONENT(MainMenu)
public:
    // Matches the actions BuyPlan1 to BuyPlan9.
    static constexpr int kPlanButtons = 9;
    static void Reflect(ClassBuilder<MainMenu>& c);

    static inline Ref<MainMenu> Instance;
    // The controller of this engine's loaded menu, or null.
    static MainMenu* Of(const Engine& engine);

    // Menu
    std::vector<Ref<GameObject>> mainMenuCanvases;
    Ref<AudioSource> myAudio;
    // A member so that LoadingRoutine can poll it across frames; empty if the load did not start.
    SceneLoad myAsync;
    Ref<Button> talent;
    Ref<GameObject> talent_promt_Title;
    std::string moreGamesAddress;
    std::string rateUsAddress;

    // Showroom
    std::vector<Ref<GameObject>> planes;
    int planeCount = 0;
    // Price of the last locked plane shown; moving on to an owned plane leaves the old value in
    // place.
    int planePrice = 0;
    Ref<Button> Left;
    Ref<Button> Right;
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
    // Entry k - 1 is the cost for BuyPlan(k); a plan without an entry is ignored.
    std::vector<int> HoursToBuyPlan;

    void PlaySound();
    void onBacktoMainMenu();
    void deActiveAllCanvases();
    void MoreGames();
    void RateUs();
    void ExitGame();
    void Loading(const std::string& sceneName);

    void ShowPlaneSelectionScreen();
    void ActivatePlanes();
    void DeActivatePlanes();
    void RightSwipe();
    void LeftSwipe();
    void onPlaneClick(int count);
    void BuyPlane();
    void SelectPlane();
    void BuyPlan1();
    void BuyPlan2();
    void BuyPlan3();
    void BuyPlan4();
    void BuyPlan5();
    void BuyPlan6();
    void BuyPlan7();
    void BuyPlan8();
    void BuyPlan9();
    void PlanUnlockCheck();
    void status();
    void DisableText();
    void ShowPoints();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OpenShowroom();
    void Browse(int step);
    void ShowOwned();
    void BuyPlan(int k);
    Routine LoadingRoutine(std::string sceneName);
};

}  // namespace sky
