/*
 * Calls GameManager's cockpit methods by hand and reads back what they leave on needles, texts,
 * camera and flight model. CockpitWorld wires the minimum scene for that, and OpenWorldCockpit
 * adds a pilot, five planes and their parked models on top. Inputs go in directly, through the
 * slider, the flight model's fields or a transform, and the matching method must be called
 * afterwards for a gauge to change. Game time runs just in the boost and countdown tests, whose
 * effects end on a timer.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/flight/FlightModel.h"
#include "game/level/GameManager.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// The controller with its dials, texts and a flight-model aircraft; its own level
// start is never reached because no time passes before the calls.
struct CockpitWorld : test::TestWorld {
    GameManager* gm = nullptr;
    Slider* slider = nullptr;
    FlightModel* model = nullptr;
    GameObject* plane = nullptr;
    GameObject* camera = nullptr;

    CockpitWorld() {
        engine.Construct([&] {
            GameObject& canvas = ui::MakeCanvas(engine, "canvas", 0);
            // The slider runs from 0 to 1 and starts at 0, the full range the speed needle cases
            // go through.
            slider = &ui::MakeSlider(engine, canvas, "slider", Layout::Stretch(), 0.0f, 1.0f, 0.0f, {});
            GameObject& controller = Create("GameManager");
            gm = &controller.AddComponent<GameManager>();
            gm->slider = *slider;
            for (const char* name : {"speedNeedle", "altitudeNeedle", "directionNeedle"}) {
                GameObject& needle = Create(name);
                // Wrapping the name in std::string makes == compare the characters. Two const
                // char* would be compared by address.
                if (std::string(name) == "speedNeedle") gm->speedNeedle = needle;
                if (std::string(name) == "altitudeNeedle") gm->altitudeNeedle = needle;
                if (std::string(name) == "directionNeedle") gm->directionNeedle = needle;
            }
            gm->speed = ui::MakeText(engine, canvas, "speed", Layout::Stretch(), "", 10);
            gm->pressure = ui::MakeText(engine, canvas, "pressure", Layout::Stretch(), "", 10);
            gm->heightText = ui::MakeText(engine, canvas, "heightText", Layout::Stretch(), "", 10);
            gm->powerText = ui::MakeText(engine, canvas, "powerText", Layout::Stretch(), "1x", 10);
            GameObject& p = Create("Plane");
            // Without gravity the plane keeps the height a test gives it, even in tests that let
            // seconds pass.
            p.AddComponent<Rigidbody>().useGravity = false;
            model = &p.AddComponent<FlightModel>();
            plane = &p;
            gm->activePlayer = p;
            GameObject& cam = Create("mainCamera");
            // Both effects start hidden, so finding one active later proves that the boost
            // switched it on.
            Create("Bloom", &cam.transform()).SetActive(false);
            Create("MotionBlur", &cam.transform()).SetActive(false);
            cam.AddComponent<Animator>();
            camera = &cam;
            // Both camera slots hold the same object, so its effects and Animator can be checked
            // whichever slot a method goes through.
            gm->MainCameraa = cam;
            gm->GamePlayCamera = cam;
        });
    }
    // Reads the effect's own active flag. The result of Find is used unchecked, so the name must
    // be that of a child made in the constructor.
    bool Effect(const char* name) const { return camera->transform().Find(name)->gameObject().activeSelf(); }
};

TEST(Cockpit, SpeedNeedleFollowsTheThrottleSlider) {
    const struct {
        float value;
        // The dial sweeps 270 degrees, falling as the throttle rises: angle = 135 - 270 * value,
        // so 0.25 gives 135 - 67.5 = 67.5.
        float angle;
    } cases[] = {{0.0f, 135.0f}, {0.5f, 0.0f}, {1.0f, -135.0f}, {0.25f, 67.5f}};
    for (const auto& c : cases) {
        // A new world for each case, so that no needle angle is left over from the case before.
        CockpitWorld w;
        w.slider->SetValue(c.value);
        w.gm->SPNeedleRotation();
        EXPECT_FLOAT_EQ(w.gm->zValue1, c.angle) << c.value;
        // An angle can be read back from a rotation a full turn away, such as 225 for -135.
        // Wrapping it to the signed range makes the two comparable.
        EXPECT_NEAR(WrapAngle180(w.gm->speedNeedle->transform().localEulerAngles().z), c.angle, 1e-3f) << c.value;
    }
}

TEST(Cockpit, SpeedAndPressureReadOuts) {
    CockpitWorld w;
    w.model->speedPlane = 10.5f;
    w.gm->SPNeedleRotation();
    EXPECT_EQ(w.gm->speed->text, "10.5");
    EXPECT_EQ(w.gm->pressure->text, "23") << "94 / 4 in whole numbers";
    w.model->speedPlane = 0.0f;
    w.gm->SPNeedleRotation();
    EXPECT_EQ(w.gm->speed->text, "0");
    EXPECT_EQ(w.gm->pressure->text, "0");
    // The read-out for a huge negative speed is the largest int, without a sign. Converting a
    // float that far out of range straight to int would be undefined in C++.
    w.model->speedPlane = -1e30f;
    w.gm->SPNeedleRotation();
    EXPECT_EQ(w.gm->pressure->text, "2147483647");
}

TEST(Cockpit, AltitudeNeedleIsPinnedOutsideItsScale) {
    const struct {
        // The scale maps -2..1500 onto 135..-135 degrees. For 749 that is (749 + 2) / 1502 = 0.5,
        // halfway, hence 0 degrees. The text is separate from the needle: it shows the height
        // without its sign or decimals, so -40.7 reads "40".
        float height;
        float angle;
        const char* text;
    } cases[] = {
        {749.0f, 0.0f, "749"},          // the middle of -2..1500
        {-2.0f, 135.0f, "2"},           // the bottom
        {-40.7f, 135.0f, "40"},         // below: pinned, the read-out still honest
        {1500.0f, -135.0f, "1500"},     // the top
        {2600.0f, -135.0f, "2600"},     // above: pinned
        {-3e9f, 135.0f, "2147483647"},  // beyond int either way: the read-out holds at its end
        {1e30f, -135.0f, "2147483647"},
    };
    for (const auto& c : cases) {
        CockpitWorld w;
        // Just the transform is moved. No time passes before the call, so the height read is
        // exactly the one set here.
        w.plane->transform().SetPosition({0, c.height, 0});
        w.gm->AltitudeNeedleRotation();
        EXPECT_NEAR(w.gm->zValue2, c.angle, 1e-3f) << c.height;
        EXPECT_EQ(w.gm->heightText->text, c.text) << c.height;
    }
}

TEST(Cockpit, HeadingNeedleShowsTheYaw) {
    CockpitWorld w;
    w.plane->transform().SetEulerAngles({0, 75, 0});
    w.gm->DirectionNeedleRotation();
    // The yaw goes to the needle's z angle one to one, with no change of sign: 75 stays 75.
    EXPECT_NEAR(w.gm->directionNeedle->transform().localEulerAngles().z, 75.0f, 1e-3f);
}

TEST(Cockpit, SpeedMultiplierSteps) {
    const struct {
        int before;
        int after;
        const char* text;
        // The factor is not the number in the text for the steps the button reaches: it grows by
        // about a third a press, so "4x" only doubles the speed.
        float factor;
    } cases[] = {
        {0, 1, "2x", 1.34f},  {1, 2, "3x", 1.67f}, {2, 3, "4x", 2.0f},
        {3, 0, "1x", 1.0f},   {5, 5, "6x", 6.0f},  // a step the button never reaches: step + 1
        {-1, -1, "0x", 0.0f},                      // likewise
    };
    for (const auto& c : cases) {
        // NextSpeedStep works from the step passed in alone and needs no world. After step 3 it
        // wraps to 0, while a step outside 0..3 is handed back unchanged.
        const GameManager::SpeedStep step = GameManager::NextSpeedStep(c.before);
        EXPECT_EQ(step.next, c.after) << c.before;
        EXPECT_EQ(step.text, c.text) << c.before;
        EXPECT_FLOAT_EQ(step.factor, c.factor) << c.before;
    }
}

TEST(Cockpit, FourPressesComeBackToOneX) {
    CockpitWorld w;
    w.gm->ChangeSpeedMultiplier();
    EXPECT_FLOAT_EQ(w.model->speedMultiplier, 1.34f) << "the factor reaches the flight model";
    // Three more presses go through steps 2 and 3 and wrap to 0, which must also take the factor
    // in the flight model back to 1.
    for (int i = 0; i < 3; ++i) w.gm->ChangeSpeedMultiplier();
    EXPECT_EQ(w.gm->powerText->text, "1x");
    EXPECT_FLOAT_EQ(w.gm->airplaneSpeedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(w.model->speedMultiplier, 1.0f);
}

TEST(Cockpit, BoostKinds) {
    for (int kind : {0, 1, 2, 4, -1}) {
        CockpitWorld w;
        // Kinds 0 and 1 set the camera Animator's "On" and leave the engine alone. Any other
        // number tried here, 4 and -1 included, raises engine power from 40 to 340 and leaves "On"
        // unset.
        const bool power = kind >= 2 || kind < 0;
        w.gm->StuntNo = kind;
        w.gm->ApplyBoost();
        EXPECT_TRUE(w.Effect("Bloom")) << kind;
        EXPECT_TRUE(w.Effect("MotionBlur")) << kind;
        EXPECT_FLOAT_EQ(w.model->maxEnginePower, power ? 340.0f : 40.0f) << kind;
        EXPECT_EQ(w.camera->GetComponent<Animator>()->GetBool("On"), !power) << kind;
        // Just past the end of the boost: power and "On" must be back, and motion blur gone.
        w.RunSeconds(3.1);
        EXPECT_FLOAT_EQ(w.model->maxEnginePower, 40.0f) << kind;
        EXPECT_FALSE(w.camera->GetComponent<Animator>()->GetBool("On")) << kind;
        EXPECT_TRUE(w.Effect("Bloom")) << kind << ": bloom stays on";
        EXPECT_FALSE(w.Effect("MotionBlur")) << kind;
    }
}

TEST(Cockpit, BoostStandsStillInAPause) {
    CockpitWorld w;
    w.gm->StuntNo = 2;
    w.gm->ApplyBoost();
    w.engine.time().SetTimeScale(0.0f);
    // Five seconds is longer than a boost lasts, yet the power stays at 340, so its end is timed
    // in game time and not in real time.
    w.RunSeconds(5.0);
    EXPECT_FLOAT_EQ(w.model->maxEnginePower, 340.0f);
}

TEST(Cockpit, CountDownText) {
    // Minutes are padded to two digits and seconds are not: 360 s is 6 min 0 s, "06:0", and 65 s
    // is "01:5".
    EXPECT_EQ(GameManager::CountDownText(360), "06:0");
    EXPECT_EQ(GameManager::CountDownText(65), "01:5");
    EXPECT_EQ(GameManager::CountDownText(59), "00:59");
}

TEST(Cockpit, MissionCountdownEndsWithTheLosePanel) {
    CockpitWorld w;
    GameObject* lose = nullptr;
    w.engine.Construct([&] {
        lose = &w.Create("LosePanel");
        lose->SetActive(false);
        w.gm->LosePanel = *lose;
        // Four missions, one more than the countdown closes, so that the end of the loop over them
        // is checked too.
        for (int i = 0; i < 4; ++i) w.gm->OpenWorldMission.push_back(w.Create("mission" + std::to_string(i)));
        w.gm->textDisplay = ui::MakeText(w.engine, w.Create("c"), "textDisplay", Layout::Stretch(), "", 10);
    });
    // The first text is written during the call itself, before any time passes.
    w.gm->TimeDownCounter();
    EXPECT_EQ(w.gm->textDisplay->text, "06:0");
    // Frames of an eighth of a second land exactly on each one-second step.
    w.RunSeconds(300.0, 0.125);
    // 360 - 300 leaves 60 seconds on the clock, shown as "01:0", so the mission must not be lost
    // yet.
    EXPECT_FALSE(lose->activeSelf());
    EXPECT_EQ(w.gm->textDisplay->text, "01:0");
    // One second more than the 60 left, to be past the last tick when the panel is checked.
    w.RunSeconds(61.0, 0.125);
    EXPECT_TRUE(lose->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.gm->OpenWorldMission[static_cast<std::size_t>(i)]->activeSelf());
    EXPECT_TRUE(w.gm->OpenWorldMission[3]->activeSelf()) << "the fourth mission is not on the clock";
}

// Open world: the pilot, five flyable planes and their parked models.
struct OpenWorldCockpit : CockpitWorld {
    GameObject* pilot = nullptr;
    OpenWorldCockpit() {
        engine.Construct([&] {
            pilot = &Create("PlayerPilotObject");
            gm->PlayerPilotObject = *pilot;
            // Replaces the base world's Plane as active player, so each test starts on foot.
            gm->activePlayer = *pilot;
            for (int i = 0; i < 5; ++i) {
                GameObject& plane = Create("PlayerSelectedPlane" + std::to_string(i));
                // Planes stand 100 apart along x at height 2, so a position tells the slot: slot 3
                // is at (300, 2, 0).
                plane.transform().SetPosition({100.0f * static_cast<float>(i), 2, 0});
                plane.SetActive(false);
                gm->PlayerSelectedPlane.push_back(plane);
                gm->StoppedPlanesObj.push_back(Create("StoppedPlanesObj" + std::to_string(i)));
            }
        });
    }
};

TEST(Cockpit, BoardingAndLeavingAParkedPlane) {
    OpenWorldCockpit w;
    GameObject* exitButton = nullptr;
    w.engine.Construct([&] {
        GameObject& canvas = ui::MakeCanvas(w.engine, "hud", 0);
        exitButton = &ui::MakeButton(w.engine, canvas, "RideOut", Layout::Stretch(), "EXIT", {}).gameObject();
        exitButton->SetActive(false);
        w.gm->ExitInPlanebtnObj = *exitButton;
    });
    // Reads the label afresh at each call, since the text changes as the plane climbs and lands.
    auto exitText = [&] { return exitButton->GetComponentInChildren<Text>()->text; };
    // PlaneEnter takes the slot from dummyPlane, so it has to be set first.
    w.gm->dummyPlane = 2;
    w.gm->PlaneEnter();
    GameObject* plane = w.gm->PlayerSelectedPlane[2].Get();
    EXPECT_EQ(w.gm->activePlayer.Get(), plane);
    EXPECT_TRUE(plane->activeSelf());
    EXPECT_FALSE(w.gm->StoppedPlanesObj[2]->activeSelf());
    EXPECT_FALSE(w.pilot->activeSelf());
    EXPECT_EQ(exitText(), "EXIT") << "on its wheels";
    // 80 m up: no one steps out into the air, and the button says why.
    plane->transform().SetPosition({500, 80, 40});
    w.gm->UpdateGauges();
    EXPECT_EQ(exitText(), "LAND TO EXIT");
    EXPECT_FALSE(exitButton->GetComponent<Button>()->interactable);
    // Called directly, past the disabled button: PlaneExit checks the height itself and changes
    // nothing in the air.
    w.gm->PlaneExit();
    EXPECT_EQ(w.gm->activePlayer.Get(), plane);
    EXPECT_TRUE(plane->activeSelf());
    EXPECT_FALSE(w.pilot->activeSelf());
    // Landed a little above the runway, still banked: both stand on the ground, upright.
    plane->transform().SetPositionAndRotation({500, 3, 40}, EulerToQuat({0, 90, 20}));
    w.gm->UpdateGauges();
    EXPECT_EQ(exitText(), "EXIT");
    EXPECT_TRUE(exitButton->GetComponent<Button>()->interactable);
    w.gm->PlaneExit();
    EXPECT_EQ(w.gm->activePlayer.Get(), w.pilot);
    EXPECT_TRUE(w.pilot->activeSelf());
    EXPECT_FALSE(plane->activeSelf());
    const Transform& parked = w.gm->StoppedPlanesObj[2]->transform();
    EXPECT_EQ(parked.position(), Vec3(500, 0, 40)) << "parked where it landed, on the ground";
    EXPECT_NEAR(parked.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(parked.up(), Vec3(0, 1, 0)), 1.0f, 1e-5f) << "upright";
    EXPECT_EQ(w.pilot->transform().position(), Vec3(560, 0, 40)) << "the pilot steps out 60 along x, on the ground";
}

TEST(Cockpit, SlotThreeShowsThePlaneButKeepsThePilot) {
    OpenWorldCockpit w;
    w.gm->dummyPlane = 3;
    // The objective line shows the count before it is lowered: "Collect 5" while objNumber drops
    // to 4.
    w.gm->objNumber = 5;
    w.engine.Construct([&] {
        w.gm->MissionObjectives = ui::MakeText(w.engine, w.Create("c"), "MissionObjectives", Layout::Stretch(), "", 10);
    });
    w.gm->PlaneEnter();
    EXPECT_TRUE(w.gm->PlayerSelectedPlane[3]->activeSelf());
    // Slot 2 makes the plane the active player; slot 3 shows its plane, moves the pilot to it and
    // leaves the pilot in control.
    EXPECT_EQ(w.gm->activePlayer.Get(), w.pilot);
    EXPECT_EQ(w.pilot->transform().position(), Vec3(300, 2, 0)) << "the pilot goes where the plane is";
    EXPECT_EQ(w.gm->MissionObjectives->text, "Collect 5 Air Baloons ");
    EXPECT_EQ(w.gm->objNumber, 4);
    EXPECT_TRUE(w.Logged("There is Empty Space in Active PLane"));
}

}  // namespace
}  // namespace sky
