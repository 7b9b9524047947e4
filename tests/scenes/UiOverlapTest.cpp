#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/StandardClips.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQuery.h"
#include "game/core/PrefsKeys.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "scenes/GameScenes.h"
#include "scenes/ads/AdPlacements.h"
#include "support/SceneScreens.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// clang-format off
const Vec2 kScreens[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1440}};
// clang-format on

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

struct LiveControl {
    const Selectable* control;
    Rect rect;
};

// The controls a player can press at this size, as `tap` finds them: live,
// interactable, visible, and the top-most target at their own centre.
std::vector<LiveControl> LiveControls(const std::vector<ui::UiNode>& nodes) {
    std::vector<LiveControl> out;
    for (const ui::UiNode& node : nodes) {
        const auto* control = node.object->GetComponent<Selectable>();
        if (!control || !control->IsLive() || !control->IsInteractable() || node.alpha <= 0.0f) continue;
        if (!node.interactable || !node.blocksRaycasts) continue;
        if (ui::Raycast(nodes, node.rect.center()).control != control) continue;
        out.push_back({control, node.rect});
    }
    return out;
}

bool Related(const GameObject& a, const GameObject& b) {
    return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

std::string SizeName(Vec2 screen) { return std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)); }

// Every live control a player sees but cannot press (something else takes its centre,
// or it lies off the screen), and every pair of pressable controls whose rectangles
// share more than a pixel's edge.
std::vector<std::string> Overlaps(const Engine& engine, const std::string& where) {
    std::vector<std::string> found;
    for (Vec2 screen : kScreens) {
        const std::vector<ui::UiNode> nodes = ui::CollectUi(engine, screen);
        // The touch kit's stick and buttons are laid out for the screen they were told of, 1280x720 here.
        const std::vector<ui::ScreenDisc> discs =
            screen == kScreens[1] ? ui::ScreenDiscs(engine) : std::vector<ui::ScreenDisc>{};
        for (const ui::HiddenControl& h : ui::FindHiddenControls(nodes, screen, discs)) {
            found.push_back(where + " at " + SizeName(screen) + ": " + PathOf(*h.control) +
                            (h.cover ? " lies under " + PathOf(*h.cover) : std::string(" lies off the screen")));
        }
        const std::vector<LiveControl> live = LiveControls(nodes);
        for (std::size_t i = 0; i < live.size(); ++i) {
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                const Rect& a = live[i].rect;
                const Rect& b = live[j].rect;
                const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
                const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
                const GameObject& ga = live[i].control->gameObject();
                const GameObject& gb = live[j].control->gameObject();
                if (w <= 1.0f || h <= 1.0f || Related(ga, gb)) continue;
                found.push_back(where + " at " + SizeName(screen) + ": " + PathOf(ga) + " overlaps " + PathOf(gb));
            }
        }
    }
    return found;
}

class UiOverlapTest : public SceneScreensTest {
protected:
    void Check(const std::string& where) {
        for (const std::string& overlap : Overlaps(world.engine, where)) ADD_FAILURE() << overlap;
    }
    // The scene as it opens, and every screen one press away from it.
    void CheckSceneAndItsButtons(const std::string& scene, int firstTime = 1) {
        const auto reachable = [this] {
            std::vector<std::string> paths;
            for (const LiveControl& c : LiveControls(ui::CollectUi(world.engine, kScreens[1]))) {
                if (dynamic_cast<const Button*>(c.control)) paths.push_back(PathOf(c.control->gameObject()));
            }
            return paths;
        };
        WalkSceneAndItsButtons(scene, firstTime, reachable, [this](const std::string& where) { Check(where); });
    }
};

TEST_F(UiOverlapTest, MenuScenesAndTheScreensOnePressAway) {
    struct Case {
        const char* scene;
        int firstTime;
    };
    // clang-format off
    const Case cases[] = {
        {"MainMenu", 0},                 // the first run's panels
        {"MainMenu", 1},
        {"LevelSelection", 1},
        {"BillinarePlaneSelection", 1},
        {"LevelSelectionBillinare", 1},
        {"DrawingGame", 1},
    };
    // clang-format on
    for (const Case& c : cases) CheckSceneAndItsButtons(c.scene, c.firstTime);
}

TEST_F(UiOverlapTest, EveryModesLevelScreens) {
    for (int mode = 1; mode <= 6; ++mode) {
        const std::string where = "GamePlay mode " + std::to_string(mode);
        world.prefs().SetInt(keys::kMode, mode);
        world.prefs().SetInt(keys::kCurrentLevel, 0);
        Open("GamePlay");
        Check(where + " briefing");
        UIManager* ui = UIManager::instance.Get();
        GameManager* gm = GameManager::instance.Get();
        ASSERT_TRUE(ui && gm) << where;
        ui->CloseInstruction();
        world.RunSeconds(0.5);
        Check(where + " flying");
        // The touch screen's steering buttons, as a player who touches the screen sees them.
        Transform* touch = ui->mode1Controls ? ui->mode1Controls->transform().Find("TouchControls") : nullptr;
        EXPECT_TRUE(touch) << where;
        if (touch) {
            touch->gameObject().SetActive(true);
            Check(where + " flying by touch");
            touch->gameObject().SetActive(false);
        }
        if (mode == 4) {
            gm->PlaneEnter();
            world.RunSeconds(0.5);
            Check(where + " flying a boarded plane");
        }
        ui->Pause();
        world.Frames(2);
        Check(where + " paused");
        ui->Resume();
        gm->GameOver(1);
        world.RunSeconds(1.0);
        Check(where + " won");
    }
}

}  // namespace
}  // namespace sky::test
