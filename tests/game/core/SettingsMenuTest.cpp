/*
 * Drives the settings menu against a store on disk and checks that a change shows in input,
 * graphics, sound and interface, and what is left of it after a restart. A Game opens the store in
 * the test's directory, applies what is stored and then adds the menu, so a second Game on the
 * same directory plays the restart. The first one goes out of scope before the second is built,
 * which leaves the disk as the only way a setting can pass between them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiQuery.h"
#include "game/core/ControlHints.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SettingsMenu.h"
#include "game/core/StoredSettings.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

namespace fs = std::filesystem;

// A game with its store on disk, as the app opens it: the stored settings applied
// at start, and the settings screen's component.
struct Game {
    // The order matters: the store must be in the engine before the stored settings are applied
    // from it, and the menu comes last, with one frame to start in.
    explicit Game(const fs::path& dir) {
        auto opened = PreferencesStore::Open(dir, world.engine.log());
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(opened) << opened.error;
        world.engine.SetPrefs(std::move(opened.store));
        settings::ApplyStoredSettings(world.engine);
        world.input().bindings().settings.emulateTilt = false;  // the tilt rows set the device's own
        menu = &world.Create("SettingsPanel").AddComponent<SettingsMenu>();
        world.Frames(1);
    }
    // A key or button held for one frame and let go: what the game read meanwhile.
    float Held(ControlKind kind, const char* control, const char* axis) {
        world.input().SetControl(kind, control, true);
        world.Frames(1);
        // The name may be an axis or a button, so both readings are added: a held axis key gives
        // 1, or -1 when inverted, and a held button gives 1. Nothing bound gives 0.
        const float v = world.input().GetAxis(axis) + (world.input().GetButton(axis) ? 1.0f : 0.0f);
        world.input().SetControl(kind, control, false);
        // One more frame with the control released, so the next reading starts from rest.
        world.Frames(1);
        return v;
    }
    TestWorld world;
    // Points at a component that lives in the world above, so it is good only as long as this
    // Game.
    SettingsMenu* menu = nullptr;
};

class SettingsMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests running side by side out of each other's
        // store.
        dir_ = fs::temp_directory_path() / ("sky-settings-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same name may have left, which would otherwise load
        // as chosen settings.
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Measures the interface scale by laying out a box 100 wide on a 1920 by 1080 screen: at a scale
// of 1.25 it comes back 125 wide. With follows false the canvas ignores the scale and the box
// stays 100.
float UiWidth(Engine& engine, bool follows = true) {
    GameObject& canvas = ui::MakeCanvas(engine, "Canvas");
    canvas.GetComponent<Canvas>()->followsInterfaceSize = follows;
    ui::MakeElement(engine, canvas, "Box", Layout::Centered({0, 0}, {100, 100}));
    float width = 0.0f;
    for (const auto& node : ui::CollectUi(engine, Vec2(1920, 1080))) {
        if (node.object->name() == "Box") width = node.rect.size().x;
    }
    // The box must be gone before the next call, which looks for the same name and would otherwise
    // find two.
    engine.Destroy(canvas);
    return width;
}

// Each setting changed as the screen changes it, then read back after a restart:
// before the change the game behaves as shipped, after it (and after the restart)
// it behaves as chosen.
TEST_F(SettingsMenuTest, EverySettingChangesTheGameAndSurvivesARestart) {
    using enum ControlKind;
    struct Case {
        const char* why;
        // Runs once, in the first game only; the restarted game gets nothing but what was stored.
        std::function<void(Game&)> change;
        // Runs three times for each case, so it lets go of the controls it holds and destroys the
        // objects it creates. Its numbers must tell the default from the choice: a push of 0.3
        // gets through the shipped dead zone but not one of 0.4, and a tilt of 0.2 reads 0.4 only
        // at sensitivity 2.
        std::function<bool(Game&)> chosen;  // true once the setting shows
    };
    // clang-format off
    const Case cases[] = {
        {"a remapped key rolls the aircraft",
            [](Game& g) { g.menu->CaptureKeyboard(0); g.world.input().SetControl(Key, "K", true); g.world.Frames(1); g.world.input().SetControl(Key, "K", false); },
            [](Game& g) { return g.Held(Key, "K", "Horizontal") == 1.0f && g.Held(Key, "Right", "Horizontal") == 0.0f; }},
        {"a remapped gamepad button holds the air brakes",
            [](Game& g) { g.menu->CaptureGamepad(6); g.world.input().SetControl(PadButton, "x", true); g.world.Frames(1); g.world.input().SetControl(PadButton, "x", false); },
            [](Game& g) { return g.Held(PadButton, "x", "Fire1") == 1.0f; }},
        {"the open world's board key moves, the gamepad's Y stays",
            [](Game& g) { g.menu->CaptureKeyboard(11); g.world.input().SetControl(Key, "B", true); g.world.Frames(1); g.world.input().SetControl(Key, "B", false); },
            [](Game& g) { return g.Held(Key, "B", "Board") == 1.0f && g.Held(Key, "E", "Board") == 0.0f && g.Held(PadButton, "y", "Board") == 1.0f; }},
        {"inverted pitch inverts the nose keys",
            [](Game& g) { g.menu->ToggleInvertPitch(); },
            [](Game& g) { return g.Held(Key, "Up", "Vertical") == -1.0f; }},
        {"a wider dead zone swallows a small push",
            [](Game& g) { g.menu->SetDeadZone(0.4f); },
            [](Game& g) { g.world.input().SetPadAxis("leftx", 0.3f); g.world.Frames(1); const bool dead = g.world.input().GetAxis("Horizontal") == 0.0f; g.world.input().SetPadAxis("leftx", 0); g.world.Frames(1); return dead; }},
        {"tilt sensitivity scales the tilt",
            [](Game& g) { g.menu->SetTiltSensitivity(2.0f); },
            [](Game& g) { g.world.input().SetAcceleration({0.2f, 0, -1}); return std::abs(g.world.input().acceleration().x - 0.4f) < 1e-5f; }},
        {"recalibrating makes the held angle level",
            [](Game& g) { g.world.input().SetAcceleration({0.3f, 0.1f, -0.9f}); g.menu->Recalibrate(); },
            [](Game& g) { g.world.input().SetAcceleration({0.3f, 0.1f, -0.9f}); return std::abs(g.world.input().acceleration().x) < 1e-5f; }},
        {"the low preset draws less far and without multisampling",
            [](Game& g) { g.menu->SetQuality(0); },
            [](Game& g) { const auto& s = g.world.engine.graphics(); return EffectiveFarClip(1000, s) == 400.0f && s.multisampling == 0 && !s.shadows; }},
        {"fullscreen",
            [](Game& g) { g.menu->ToggleFullscreen(); },
            [](Game& g) { return g.world.engine.graphics().fullscreen; }},
        {"vsync off",
            [](Game& g) { g.menu->ToggleVsync(); },
            [](Game& g) { return !g.world.engine.graphics().vsync; }},
        {"a larger interface",
            [](Game& g) { g.menu->SetUiScale(1.25f); },
            // the settings' own canvas keeps its size, so the screen always fits
            [](Game& g) { return std::abs(UiWidth(g.world.engine) - 125.0f) < 0.01f && std::abs(UiWidth(g.world.engine, false) - 100.0f) < 0.01f; }},
        {"master volume",
            [](Game& g) { g.menu->SetMasterVolume(0.3f); },
            [](Game& g) { return std::abs(g.world.engine.audio().masterVolume() - 0.3f) < 1e-6f; }},
        {"in-flight hints off",
            [](Game& g) { g.menu->ToggleHints(); },
            [](Game& g) {
                // The hint line is built anew for each check and given a frame, in which
                // ControlHints turns the line's object off if hints are not wanted.
                GameObject& hints = g.world.Create("Hints");
                auto& line = hints.AddComponent<ControlHints>();
                line.hintText = &g.world.Create("Line", &hints.transform()).AddComponent<Text>();
                g.world.Frames(1);
                const bool hidden = !line.hintText->gameObject().activeSelf();
                g.world.engine.Destroy(hints);
                return hidden; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case needs the shipped settings to start from. Without this the choices of earlier
        // cases, such as a remapped key, would still be in the store.
        fs::remove_all(dir_);
        {
            Game game(dir_);
            // Guards the test itself: a check that already holds by default would pass without the
            // setting doing anything.
            EXPECT_FALSE(c.chosen(game)) << "already so before the change";
            c.change(game);
            EXPECT_TRUE(c.chosen(game)) << "right after the change";
        }
        Game restarted(dir_);
        EXPECT_TRUE(c.chosen(restarted)) << "after a restart";
    }
}

TEST_F(SettingsMenuTest, CaptureShowsConflictsAndResetBringsTheDefaultsBack) {
    Game game(dir_);
    Text& status = game.world.Create("Status").AddComponent<Text>();
    // The menu reports its captures here. Game adds the bare component without the screen around
    // it, so the test supplies the text.
    game.menu->controlsStatus = &status;
    // Throttle up (row 4) onto Space, which the air brakes use.
    game.menu->CaptureKeyboard(4);
    EXPECT_EQ(status.text, "Press a key for Throttle up");
    game.world.input().SetControl(ControlKind::Key, "Space", true);
    game.world.Frames(1);
    // A conflict is reported but not refused: the new key is stored and works, as the next checks
    // show.
    EXPECT_EQ(status.text, "Conflict: Space drives both Throttle up and Air brakes");
    game.world.input().SetControl(ControlKind::Key, "Space", false);
    // The entry lists the row's keys with a bar between them. The captured key takes the first
    // place and the second key, PageUp, stays.
    EXPECT_EQ(game.world.engine.prefs().GetString(keys::KeyboardBinding("Throttle+")), "Space|PageUp");
    EXPECT_EQ(game.Held(ControlKind::Key, "Space", "Throttle"), 1.0f);

    game.menu->ResetControls();
    // A reset removes the stored entry instead of writing the default into it, so a missing key
    // means the default binding.
    EXPECT_FALSE(game.world.engine.prefs().HasKey(keys::KeyboardBinding("Throttle+")));
    EXPECT_EQ(game.Held(ControlKind::Key, "R", "Throttle"), 1.0f);
    EXPECT_EQ(status.text, "Controls back to their defaults");

    // Nothing pressed in time: the row gives up and the table stays.
    game.menu->CaptureKeyboard(0);
    // Runs a little past the time limit, so the capture has surely expired by the last frame.
    game.world.RunSeconds(SettingsMenu::kCaptureSeconds + 0.1);
    // -1 means that no row is waiting for a key.
    EXPECT_EQ(game.menu->capturingRow, -1);
    EXPECT_EQ(status.text, "Nothing was pressed; the controls stay as they were");
}

TEST_F(SettingsMenuTest, ResettingProgressKeepsTheSettingsAndACopy) {
    {
        Game game(dir_);
        game.world.engine.prefs().SetInt(keys::kPoints, 1234);
        game.menu->SetMasterVolume(0.5f);
        // Gives the store a changed binding beside the volume, so that two kinds of settings have
        // to survive the reset.
        game.menu->CaptureKeyboard(0);
        game.world.input().SetControl(ControlKind::Key, "K", true);
        game.world.Frames(1);
        game.menu->AskResetProgress();
        game.menu->ConfirmResetProgress();
        EXPECT_TRUE(game.world.Logged("Settings: progress reset"));
    }
    Game restarted(dir_);
    PreferencesStore& prefs = restarted.world.engine.prefs();
    // Progress and settings share one store, so the reset has to choose by key: the points go,
    // while the volume and the binding below stay.
    EXPECT_FALSE(prefs.HasKey(keys::kPoints));
    EXPECT_FLOAT_EQ(prefs.GetFloat(keys::kMasterVolume), 0.5f);
    EXPECT_EQ(prefs.GetString(keys::KeyboardBinding("Horizontal+")), "K|D");
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        // rfind with position 0 matches only at the start of the name, and the comparison adds 1
        // for each match. Exactly one copy is expected from one reset.
        copies += entry.path().filename().string().rfind("prefs.sqlite3.reset-", 0) == 0;
    }
    EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

// F11 switches the window while the screen is open: the fullscreen row follows at
// once instead of showing the old state until the screen is opened again.
TEST_F(SettingsMenuTest, TheFullscreenRowFollowsF11WhileOpen) {
    Game game(dir_);
    GameObject& canvas = ui::MakeCanvas(game.world.engine, "Canvas");
    game.menu->fullscreenText = ui::MakeText(game.world.engine, canvas, "fullscreenText", Layout{}, "");
    // Sets a known start. The menu writes the row within this call, so no frame is needed before
    // the text is read.
    game.menu->SetFullscreen(false);
    EXPECT_EQ(game.menu->fullscreenText->text, "Fullscreen: off");
    // On first and then off, so that both steps change the text; starting with off would pass even
    // if the row never moved.
    for (const bool on : {true, false}) {
        // Written past the menu, which therefore gets no call about it and has to notice the new
        // value during the next frame.
        game.world.engine.graphics().fullscreen = on;  // as the window's F11 does
        game.world.Frames(1);
        EXPECT_EQ(game.menu->fullscreenText->text, on ? "Fullscreen: on" : "Fullscreen: off");
    }
}

}  // namespace
}  // namespace sky::test
