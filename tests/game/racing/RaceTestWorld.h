/*
 * Supplies the scene for the dashboard tests: car, race controller and dashboard are built
 * together in one Construct call, and the public pointers are filled there for the tests to use.
 * Button input goes in through the dashboard, and its effect is read back from the dashboard, the
 * player or the car's body. Time moves only when a test calls a stepping method, so a step count
 * translates directly into seconds.
 */
#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiBuilder.h"
#include "game/racing/RacingDashboardDisplay.h"
#include "kits/racing/RaceController.h"
#include "kits/racing/RacePlayer.h"
#include "support/TestWorld.h"

namespace sky::test {

// A player car with no gravity on no road (so only the steering moves it) and a
// dashboard with its panels, stepped one physics step per frame.
class RaceTestWorld : public TestWorld {
public:
    // Seconds per step: Steps(5) is 0.1 s and Steps(100) is 2 s. Tests that time an effect count
    // on this value.
    static constexpr double kStep = 0.02;

    explicit RaceTestWorld(racing::RaceMode mode = racing::RaceMode::OneWay) {
        engine.Construct([&] {
            GameObject& car = Create("PlayerCar");
            car.SetTag("Player");
            body = &car.AddComponent<Rigidbody>();
            body->useGravity = false;
            player = &car.AddComponent<RacePlayer>();
            player->mode = mode;
            GameObject& race = Create("Race");
            controller = &race.AddComponent<RaceController>();
            controller->player = *player;
            // No start delay, so a test need not step through a countdown before the race begins.
            controller->startDelay = 0.0f;
            GameObject& canvas = ui::MakeCanvas(engine, "Screen");
            GameObject& hud = ui::MakeElement(engine, canvas, "Dashboard", Layout::Stretch());
            dash = &hud.AddComponent<RacingDashboardDisplay>();
            // Half a second is 25 steps; the return test looks at the tilt after 5 steps, midway,
            // and again well after the end.
            dash->returningTimeToZero = 0.5f;
            dash->movementSensitivity = 0.5f;
            dash->score = Value(hud, "score");
            dash->speed = Value(hud, "speed");
            dash->distance = Value(hud, "distance");
            dash->highSpeed = Value(hud, "highSpeed");
            dash->oppositeDirection = Value(hud, "oppositeDirection");
            dash->timeLeft = Value(hud, "timeLeft");
            dash->combo = Value(hud, "combo");
            // The text is a child of its panel, so the parent is what gets hidden. Starting hidden
            // means that a test finding it visible knows the dashboard switched it on.
            dash->timeLeft->gameObject().transform().parent()->gameObject().SetActive(false);
            dash->bombSlider =
                ui::MakeSlider(engine, hud, "bombSlider", Layout::At({0.5f, 0}, {0, 70}, {700, 44}), 0, 1, 1);
            dash->maxLimitMessageObject =
                ui::MakePanel(engine, hud, "maxLimit", Layout::Centered({0, 300}, {600, 90}), kWhite);
            dash->maxLimitMessageObject->SetActive(false);
            dash->Go = ui::MakePanel(engine, hud, "Go", Layout::Centered({0, 0}, {100, 100}), kWhite);
            dash->Go->SetActive(false);
        });
    }

    void Steps(int n) { Frames(n, kStep); }

    // The panel image, not the text inside it, is what slides, so positions are read from the
    // image's own rectangle.
    RectTransform& PanelRect(const Ref<Image>& image) { return *image->gameObject().GetComponent<RectTransform>(); }

    Rigidbody* body = nullptr;
    RacePlayer* player = nullptr;
    RaceController* controller = nullptr;
    RacingDashboardDisplay* dash = nullptr;

private:
    // A value text inside its panel image, as the race screen has them.
    Text& Value(GameObject& hud, const std::string& name) {
        // The panel is named after the value with a suffix, which keeps it apart from the text
        // that carries the plain name.
        GameObject& panel =
            ui::MakePanel(engine, hud, name + "Panel", Layout::Centered({200, 100}, {300, 100}), kWhite);
        return ui::MakeText(engine, panel, name, Layout::Stretch(), "0");
    }
};

}  // namespace sky::test
