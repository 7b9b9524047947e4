#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ButtonShortcut.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// Stands in for a play screen with its pause button and a pause panel with Resume.
class Screens : public Component {
    SKY_COMPONENT(Screens)
public:
    static void Reflect(ClassBuilder<Screens>& c) {
        c.Action("Pause", &Screens::Pause);
        c.Action("Resume", &Screens::Resume);
    }
    Ref<GameObject> pausePanel;
    std::vector<std::string> pressed;
    void Pause() {
        pressed.push_back("Pause");
        pausePanel->SetActive(true);
    }
    void Resume() {
        pressed.push_back("Resume");
        pausePanel->SetActive(false);
    }
};

// The play screen's pause button under a Cancel shortcut, and the pause panel.
Screens& BuildPauseScreen(TestWorld& world, std::vector<std::string> backActions = {}) {
    Screens* screens = nullptr;
    world.engine.Construct([&] {
        GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
        screens = &canvas.AddComponent<Screens>();
        auto& shortcut = canvas.AddComponent<ButtonShortcut>();
        shortcut.actions = {"Screens.Resume", "Screens.Pause"};
        shortcut.backActions = std::move(backActions);
        ui::MakeButton(world.engine, canvas, "PauseButton", Layout::Centered({0, 0}, {100, 100}), "||",
                       {Bind(*screens, "Pause")});
        GameObject& panel = ui::MakePanel(world.engine, canvas, "PausePanel", Layout::Stretch(), kWhite);
        ui::MakeButton(world.engine, panel, "Resume", Layout::Centered({0, 0}, {300, 100}), "Resume",
                       {Bind(*screens, "Resume")});
        panel.SetActive(false);
        screens->pausePanel = panel;
    });
    world.Frames(1);
    return *screens;
}

TEST(ButtonShortcutTest, PressesTheFirstLiveButtonOfItsActionsInOrder) {
    TestWorld world;
    Screens* screens = &BuildPauseScreen(world);
    const auto tap = [&] {
        world.input().SetButton("Cancel", true);
        world.Frames(1);
        world.input().SetButton("Cancel", false);
        world.Frames(1);
    };
    tap();            // only the pause button is live
    tap();            // the pause panel's Resume comes first
    world.Frames(3);  // holding nothing presses nothing
    EXPECT_EQ(screens->pressed, (std::vector<std::string>{"Pause", "Resume"}));
}

// The gamepad's B leaves as Esc does but only by the ways back: in flight (B is the air
// brakes there) it never pauses, on the pause panel it resumes.
TEST(ButtonShortcutTest, ThePadsBLeavesByTheWaysBackOnly) {
    TestWorld world;
    Screens* screens = &BuildPauseScreen(world, {"Screens.Resume"});
    const auto press = [&](ControlKind kind, const char* name) {
        world.input().SetControl(kind, name, true);
        world.Frames(1);
        world.input().SetControl(kind, name, false);
        world.Frames(1);
    };
    press(ControlKind::PadButton, "b");      // in flight: nothing (the brakes)
    press(ControlKind::PadButton, "start");  // pauses
    press(ControlKind::PadButton, "b");      // resumes
    EXPECT_EQ(screens->pressed, (std::vector<std::string>{"Pause", "Resume"}));
}

}  // namespace
}  // namespace sky::test
