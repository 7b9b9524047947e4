// newcomer_bot: flies a level with the keyboard alone, as a new player would. It
// sees only what is on the screen: the objective's HUD marker (where it stands on
// the screen, or on the edge it points past), where the aircraft is heading in the
// picture, its altitude and speed; it reacts to what it saw a quarter of a second
// ago, changes one key at a time and at most four times a second, and presses the
// keys through the input bindings, as `key` in a script does.
//
//   newcomer_bot MODE LEVEL [--seeds N] [--first S] [--need K] [--verbose] [--marker-only]
// --marker-only: a player who follows where the marker stands and never reads its pointer.
// Prints one line per seed and the count; exits 0 when at least K seeds were won
// (K defaults to N), 1 otherwise, 2 on a broken start.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/StandardClips.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Rendering.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/PrefsKeys.h"
#include "game/level/GameManager.h"
#include "game/level/ObjectiveGuide.h"
#include "game/level/UIManager.h"
#include "scenes/SceneBuilders.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// One look at the screen.
struct Sight {
    double time = 0.0;
    bool marker = false;     // the objective's marker shows
    bool pointing = false;   // its pointer shows: the objective lies that way, off the marker
    float pointer = 0.0f;    // the pointer's way on the screen, degrees (0 right, 90 up)
    Vec2 target{0.5f};       // the marker's point, viewport 0..1 from the bottom left
    Vec2 heading{0.5f};      // where the aircraft's path meets the picture
    float compass = 0.0f;    // the heading dial, degrees
    float altitude = 0.0f;   // metres, the altitude dial
    float speed = 0.0f;      // metres a second, the speed dial
    float lever = 0.0f;      // the throttle lever on the screen, 0..1
    float tanHalf = 0.577f;  // of the camera's vertical view
    float aspect = 16.0f / 9.0f;
};

// How one newcomer plays: drawn from the seed.
struct Habits {
    double reaction = 0.25;    // from seeing to pressing
    double keyGap = 0.25;      // between two key changes
    double briefing = 2.0;     // reading after the OK button shows
    float turnDeadband = 6.0;  // degrees of heading error let stand
    float climbDeadband = 3.0;
    bool readsPointer = true;  // false: goes by where the marker stands alone
};

Habits HabitsOf(unsigned seed) {
    std::mt19937 rng(seed * 7919u + 17u);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Habits h;
    h.reaction = 0.25 + 0.08 * u(rng);
    h.keyGap = 0.25 + 0.08 * u(rng);
    h.briefing = 1.0 + 3.0 * u(rng);
    h.turnDeadband = static_cast<float>(4.0 + 4.0 * u(rng));
    h.climbDeadband = static_cast<float>(2.0 + 2.0 * u(rng));
    return h;
}

// The angle (degrees) off the middle of the view of a viewport coordinate.
float Degrees(float viewport, float tanHalf, float aspect) {
    return glm::degrees(std::atan((viewport - 0.5f) * 2.0f * tanHalf * aspect));
}

class Newcomer {
public:
    Newcomer(test::TestWorld& world, Habits habits, bool verbose) : world_(world), habits_(habits), verbose_(verbose) {}

    // Plays until the level is won or lost, or ten minutes have passed.
    std::string Play() {
        while (time_ < 2.0 && (!UIManager::instance || !GameManager::instance)) Step();
        UIManager* ui = UIManager::instance.Get();
        GameManager* gm = GameManager::instance.Get();
        if (!ui || !gm) return "no level";
        double okSeen = -1.0;
        while (time_ < 600.0) {
            Step();
            if (ui->gameWinDialogue && ui->gameWinDialogue->activeInHierarchy()) return "won";
            if (ui->gameOverDialogue && ui->gameOverDialogue->activeInHierarchy())
                return "lost (" + (ui->crashText ? ui->crashText->text : std::string()) + ")";
            if (!briefed_) {
                if (okSeen < 0.0 && gm->okButton && gm->okButton->activeInHierarchy()) okSeen = time_;
                if (okSeen >= 0.0 && time_ >= okSeen + habits_.briefing) {
                    Tap("Return");
                    briefed_ = true;
                    flyingSince_ = time_;
                }
                continue;
            }
            Fly(*gm);
        }
        return "not finished (" + (ui->TotalcheckpointText ? ui->TotalcheckpointText->text : std::string()) + ")";
    }

private:
    void Step() {
        world_.Frames(1, kFrame);
        time_ += kFrame;
        if (GameManager* gm = GameManager::instance.Get()) sights_.push_back(Look(*gm));
        while (sights_.size() > 2 && sights_[1].time <= time_ - 1.0) sights_.pop_front();
    }

    void Tap(const std::string& key) {
        world_.input().SetControl(ControlKind::Key, key, true);
        Step();
        world_.input().SetControl(ControlKind::Key, key, false);
        lastChange_ = time_;
    }

    Sight Look(const GameManager& gm) {
        Sight s;
        s.time = time_;
        const std::vector<Camera*> cameras = world_.engine.rendering().Cameras();
        GameObject* aircraft = gm.activePlayer.Get();
        if (cameras.empty() || !aircraft) return s;
        const Camera& camera = *cameras.back();
        const Vec2 screen = world_.engine.rendering().screenSize();
        const ViewFrame view{camera.transform().position(), camera.transform().rotation(), camera.fieldOfView,
                             screen.y > 0.0f ? screen.x / screen.y : 1.0f};
        s.tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
        s.aspect = view.aspect;
        const Transform& t = aircraft->transform();
        Vec3 way = t.forward();
        if (const auto* body = aircraft->GetComponent<Rigidbody>(); body && glm::length(body->velocity()) > 3.0f) {
            way = glm::normalize(body->velocity());
            s.speed = glm::length(body->velocity());
        }
        // The picture flows out of the point the aircraft is flying at.
        s.heading = PlaceMarker(view, t.position() + way * 1000.0f, Rect{Vec2(-4.0f), Vec2(5.0f)}).point;
        s.compass = glm::degrees(std::atan2(way.x, way.z));
        s.altitude = t.position().y;
        if (gm.slider) s.lever = gm.slider->normalizedValue();
        for (ObjectiveGuide* guide : world_.engine.FindObjectsOfType<ObjectiveGuide>()) {
            if (!guide->marker || !guide->marker->activeInHierarchy()) continue;
            if (const auto* rect = guide->marker->GetComponent<RectTransform>()) {
                s.marker = true;
                s.target = rect->anchorMin;
            }
            if (guide->pointer && guide->pointer->activeInHierarchy()) {
                s.pointing = true;
                s.pointer = guide->pointer->transform().localEulerAngles().z - 90.0f;
            }
        }
        return s;
    }

    // What was on the screen a reaction time ago.
    const Sight& Seen() const {
        const double at = time_ - habits_.reaction;
        for (auto it = sights_.rbegin(); it != sights_.rend(); ++it) {
            if (it->time <= at) return *it;
        }
        return sights_.front();
    }

    // How fast the heading dial has been turning, degrees a second.
    float TurnRate() const {
        const Sight& now = Seen();
        for (auto it = sights_.rbegin(); it != sights_.rend(); ++it) {
            if (it->time <= now.time - 0.25) {
                float d = now.compass - it->compass;
                d = std::remainder(d, 360.0f);
                return d / static_cast<float>(now.time - it->time);
            }
        }
        return 0.0f;
    }

    void Fly(const GameManager& gm) {
        (void)gm;
        const Sight& s = Seen();
        std::map<std::string, bool> want = held_;
        // The lever wide open, from the take-off on and whenever something closed it.
        want["R"] = s.lever < 0.98f && (held_["R"] || s.lever < 0.9f);
        want["Left"] = want["Right"] = want["Up"] = want["Down"] = false;
        if (s.marker) {
            // Where the marker stands against where the aircraft is going.
            float turn = Degrees(s.target.x, s.tanHalf, s.aspect) - Degrees(s.heading.x, s.tanHalf, s.aspect);
            float climb = glm::degrees(std::atan((s.target.y - 0.5f) * 2.0f * s.tanHalf)) -
                          glm::degrees(std::atan((s.heading.y - 0.5f) * 2.0f * s.tanHalf));
            if (s.pointing && habits_.readsPointer) {
                // The marker stands aside (off the screen, or clear of a HUD control):
                // its pointer tells the way.
                const float c = std::cos(glm::radians(s.pointer)), n = std::sin(glm::radians(s.pointer));
                if (std::fabs(c) > 0.35f) turn = c > 0.0f ? 30.0f : -30.0f;
                if (std::fabs(n) > 0.35f) climb = n > 0.0f ? 10.0f : -10.0f;
            }
            // Knowing the turn goes on while the keys come up.
            turn -= TurnRate() * static_cast<float>(habits_.reaction);
            // Round and round without reaching it: it lies inside the turn. Fly on a
            // little and come back wider, as anyone would after a lap or two.
            const bool turning = held_["Left"] || held_["Right"];
            if (!turning) turningSince_ = time_;
            if (turning && time_ - turningSince_ > 5.0) straightUntil_ = time_ + 3.0;
            if (time_ < straightUntil_) turn = 0.0f;
            if (turn > habits_.turnDeadband) want["Right"] = true;
            if (turn < -habits_.turnDeadband) want["Left"] = true;
            // Up pushes the nose down, Down pulls it up (as the hint line says).
            const bool airborne = s.speed > 12.0f;
            if (airborne && climb > habits_.climbDeadband) want["Down"] = true;
            if (airborne && climb < -habits_.climbDeadband && s.altitude > 25.0f) want["Up"] = true;
            // Nobody dives into the ground on purpose.
            if (s.altitude < 15.0f && airborne && time_ > flyingSince_ + 6.0) want["Down"] = true;
        }
        if (time_ < lastChange_ + habits_.keyGap) return;
        // One key a time: a release before a press, the turn before the climb.
        static const char* kOrder[] = {"Left", "Right", "Down", "Up", "R"};
        for (int pass = 0; pass < 2; ++pass) {
            for (const char* key : kOrder) {
                const bool down = want[key];
                if (held_[key] == down || down != (pass == 1)) continue;
                held_[key] = down;
                world_.input().SetControl(ControlKind::Key, key, down);
                lastChange_ = time_;
                ++changes_;
                if (verbose_)
                    std::fprintf(stderr, "%7.2f %s %s alt %.0f speed %.0f\n", time_, key, down ? "down" : "up",
                                 s.altitude, s.speed);
                return;
            }
        }
    }

    test::TestWorld& world_;
    Habits habits_;
    bool verbose_ = false;
    std::deque<Sight> sights_;
    std::map<std::string, bool> held_;
    double time_ = 0.0;
    double lastChange_ = -1.0;
    double flyingSince_ = 0.0;
    double turningSince_ = 0.0;
    double straightUntil_ = -1.0;
    bool briefed_ = false;
    int changes_ = 0;
};

std::string PlayOnce(int mode, int level, unsigned seed, bool verbose, bool readsPointer) {
    test::TestWorld world;
    clips::RegisterStandardClips(world.engine.audio());
    world.engine.random().Seed(seed);
    world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    world.prefs().SetInt(keys::kFirstTimeKey, 1);
    world.prefs().SetInt(keys::kMode, mode);
    world.prefs().SetInt(keys::kCurrentLevel, level);
    if (!world.engine.scenes().LoadScene("GamePlay")) return "no scene";
    Habits habits = HabitsOf(seed);
    habits.readsPointer = readsPointer;
    Newcomer bot(world, habits, verbose);
    return bot.Play();
}

}  // namespace
}  // namespace sky

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: newcomer_bot MODE LEVEL [--seeds N] [--first S] [--need K] [--verbose] [--marker-only]\n";
        return 2;
    }
    const int mode = std::atoi(argv[1]);
    const int level = std::atoi(argv[2]);
    int seeds = 10, first = 1, need = -1;
    bool verbose = false, readsPointer = true;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--verbose") {
            verbose = true;
        } else if (a == "--marker-only") {
            readsPointer = false;
        } else if (i + 1 < argc && a == "--seeds") {
            seeds = std::atoi(argv[++i]);
        } else if (i + 1 < argc && a == "--first") {
            first = std::atoi(argv[++i]);
        } else if (i + 1 < argc && a == "--need") {
            need = std::atoi(argv[++i]);
        } else {
            std::cerr << "newcomer_bot: unknown argument " << a << "\n";
            return 2;
        }
    }
    if (need < 0) need = seeds;
    int wins = 0;
    for (int k = 0; k < seeds; ++k) {
        const unsigned seed = static_cast<unsigned>(first + k);
        const std::string result = sky::PlayOnce(mode, level, seed, verbose, readsPointer);
        if (result == "no scene" || result == "no level") {
            std::cerr << "newcomer_bot: " << result << "\n";
            return 2;
        }
        if (result == "won") ++wins;
        std::printf("mode %d level %d seed %u: %s\n", mode, level + 1, seed, result.c_str());
        std::fflush(stdout);
    }
    std::printf("mode %d level %d: won %d of %d\n", mode, level + 1, wins, seeds);
    return wins >= need ? 0 : 1;
}
