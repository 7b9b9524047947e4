#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace sky {

class RacePlayer;

// The steering direction of the race's buttons.
enum class InputType { negative = 0, zero = 1, positive = 2 };

// The race's screen overlay: turns the held left and right buttons into a
// sideways push of the car and a lean of its body, pushes the car back from a
// barrier for a moment, and shows the player's race values with their panels.
class RacingDashboardDisplay : public Component {
    SKY_COMPONENT(RacingDashboardDisplay)
public:
    static void Reflect(ClassBuilder<RacingDashboardDisplay>& c);

    // The dashboard the racing kit reaches ResetInput through.
    static inline Ref<RacingDashboardDisplay> Current;

    float maxTiltAngle = 30.0f;
    float tiltSensitivity = 5.0f;  // degrees per second while held
    float returningTimeToZero = 0.5f;
    float movementSensitivity = 0.45f;  // m/s of sideways velocity per physics step
    Ref<Text> score, speed, distance, highSpeed, oppositeDirection, timeLeft, combo;
    Ref<Slider> bombSlider;
    Ref<GameObject> Go;
    Ref<GameObject> maxLimitMessageObject;

    InputType inputType = InputType::zero;
    bool isInputBeingGiven = false;
    float tiltAngle = 0.0f;
    float maxTiltValueBackup = 30.0f;
    bool isResetting = false;
    bool isReturning = false;
    Ref<RacePlayer> handler;
    Ref<Image> comboMImage, highSpeedImage, oppositeDirectionImage, timeAttackImage;
    Vec2 comboDefPos{0.0f}, highSpeedDefPos{0.0f}, oppositeDirectionDefPos{0.0f}, bombDefPos{0.0f};
    Ref<RectTransform> bombRect;

    void LeftInput(bool state);
    void PositiveInput(bool state);
    void NoInput();
    void ResetInput(int turnType);
    void ShowMaxLimitMessage();
    void Play321();
    void OnPlayerSpawned(RacePlayer& player);
    void TiltInput();
    void ForceInput();
    Routine LerpInputToZero(float source, float dest, float time);
    Routine LateDisplay();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

private:
    Routine ResetRoutine();
    Routine MaxLimitMessage();
    void RefreshTexts();
    void SlidePanels();
    void SwitchModePanels();
};

}  // namespace sky
