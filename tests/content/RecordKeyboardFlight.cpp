// Writes the key presses of a keyboard pilot flying one level as automation-script
// lines: the autopilot decides, and its stick is read only as the arrow keys a
// person would hold (changed at most every `every` frames) and its throttle only as
// R and F moving the lever. The flight is what those keys alone fly, so the script
// replays it exactly (same frames, same physics) and the flow can expect the win.
//
//   record_keyboard_flight MODE LEVEL PLANE EVERY > keys.sky
// It prints the flight's end on stderr and exits 1 when the level was not won.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "game/core/PrefsKeys.h"
#include "game/flight/Autopilot.h"
#include "game/flight/ThrottleLever.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "scenes/SceneBuilders.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

class KeyboardPilot {
public:
    KeyboardPilot(test::TestWorld& world, std::ostream& out) : world_(world), out_(out) {}

    void Set(const std::string& key, bool down) {
        if (held_[key] == down) return;
        held_[key] = down;
        if (frame_ != written_) out_ << "frames " << frame_ - written_ << "\n";
        written_ = frame_;
        out_ << "key " << key << (down ? " down" : " up") << "\n";
        world_.input().SetControl(ControlKind::Key, key, down);
    }
    bool Held(const std::string& key) { return held_[key]; }
    void Frame() {
        world_.Frames(1);
        ++frame_;
    }
    void Flush() {
        if (frame_ != written_) out_ << "frames " << frame_ - written_ << "\n";
        written_ = frame_;
    }
    int frame() const { return frame_; }

private:
    test::TestWorld& world_;
    std::ostream& out_;
    std::map<std::string, bool> held_;
    int frame_ = 0;
    int written_ = 0;
};

int Record(int mode, int level, int plane, int every) {
    test::TestWorld world;
    world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    world.prefs().SetInt(keys::kMode, mode);
    world.prefs().SetInt(keys::kCurrentLevel, level);
    world.prefs().SetInt(keys::kSelectedPlane, plane);
    if (!world.engine.scenes().LoadScene("GamePlay")) return 2;
    // As the flow does: `load GamePlay`, `wait 5`, `key Return tap`.
    world.RunSeconds(5.0);
    KeyboardPilot pilot(world, std::cout);
    world.input().SetControl(ControlKind::Key, "Return", true);
    world.Frames(1);
    world.input().SetControl(ControlKind::Key, "Return", false);
    UIManager* ui = UIManager::instance.Get();
    GameManager* gm = GameManager::instance.Get();
    Slider* lever = gm ? gm->slider.Get() : nullptr;
    if (!ui || !gm || !lever || !SwitchAutopilot(world.engine, true)) return 2;
    const float travel = ThrottleLever{}.fullTravelSeconds;
    float position = lever->value();
    Input& in = world.input();
    bool won = false, lost = false;
    while (!won && !lost && pilot.frame() < 60 * 600) {
        pilot.Frame();
        const float h = in.GetAxis("Horizontal"), v = in.GetAxis("Vertical");
        const float wanted = lever->value();
        // Undo what the autopilot did by hand: only keys fly this aircraft. The lever
        // stands where the throttle keys held during the frame moved it.
        in.SetAxis("Horizontal", 0.0f);
        in.SetAxis("Vertical", 0.0f);
        lever->SetValue(position);
        const float push = (pilot.Held("R") ? 1.0f : 0.0f) - (pilot.Held("F") ? 1.0f : 0.0f);
        if (push != 0.0f) {
            lever->SetNormalizedValue(lever->normalizedValue() + push * world.engine.time().deltaTime() / travel);
        }
        position = lever->value();
        if (pilot.frame() % every == 0) {
            pilot.Set("Right", h > 0.8f);
            pilot.Set("Left", h < -0.8f);
            pilot.Set("Up", v > 0.8f);
            pilot.Set("Down", v < -0.8f);
        }
        pilot.Set("R", wanted > position + 0.02f);
        pilot.Set("F", wanted < position - 0.02f);
        won = ui->gameWinDialogue && ui->gameWinDialogue->activeInHierarchy();
        lost = ui->gameOverDialogue && ui->gameOverDialogue->activeInHierarchy();
    }
    pilot.Flush();
    std::cerr << (won    ? "won"
                  : lost ? "lost"
                         : "not finished")
              << " after " << pilot.frame() << " frames, "
              << (ui->TotalcheckpointText ? ui->TotalcheckpointText->text : "") << "\n";
    return won ? 0 : 1;
}

}  // namespace
}  // namespace sky

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: record_keyboard_flight MODE LEVEL PLANE EVERY\n";
        return 2;
    }
    return sky::Record(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::max(1, std::atoi(argv[4])));
}
