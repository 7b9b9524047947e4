#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rendering.h"
#include "game/core/PrefsKeys.h"
#include "game/level/UIManager.h"
#include "scenes/SceneBuilders.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// The named shapes and textures a frame draws, and how many of each shape.
struct Drawn {
    std::vector<std::pair<std::string, std::size_t>> shapes;
    std::vector<std::string> textures;
    TimeOfDay time = TimeOfDay::Day;

    std::size_t Count(const std::string& shape) const {
        std::size_t n = 0;
        for (const auto& [s, count] : shapes) n += s == shape ? count : 0;
        return n;
    }
    std::size_t Batches(const std::string& shape) const {
        return static_cast<std::size_t>(
            std::count_if(shapes.begin(), shapes.end(), [&](const auto& s) { return s.first == shape; }));
    }
    bool HasTexture(const std::string& t) const {
        return std::find(textures.begin(), textures.end(), t) != textures.end();
    }
};

const std::string kHarbour[] = {"quay", "pier", "boat", "crane", "containers", "lighthouse", "breakwater"};

// A level as the level list starts it, its briefing closed, one frame drawn from its runway.
Drawn Fly(int mode, int level, int ifMode) {
    test::TestWorld world;
    world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    world.prefs().SetInt(keys::kMode, mode);
    world.prefs().SetInt(keys::kCurrentLevel, level);
    world.prefs().SetInt(keys::kIfMode, ifMode);
    EXPECT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
    world.RunSeconds(1.0);
    if (UIManager* ui = UIManager::instance.Get()) ui->CloseInstruction();
    world.Frames(2);
    Drawn out;
    const auto take = [&out](const DrawList& list) {
        for (const auto* batches : {&list.opaque, &list.transparent}) {
            for (const DrawBatch& b : *batches) {
                if (!b.mesh.shape.empty()) out.shapes.emplace_back(b.mesh.shape, b.models.size());
                if (!b.material.texture.empty()) out.textures.push_back(b.material.texture);
            }
        }
    };
    const DrawList list = world.engine.rendering().Extract();
    out.time = list.timeOfDay;
    take(list);
    // A harbour may lie beyond what the runway sees (what is out of view is not
    // drawn): a second look from high over it.
    for (const Renderer* r : world.engine.FindObjectsOfType<Renderer>()) {
        if (r->mesh.shape != "quay") continue;
        const Vec3 harbour = r->transform().parent()->position();
        out.shapes.erase(std::remove_if(out.shapes.begin(), out.shapes.end(),
                                        [](const auto& s) {
                                            return std::find(std::begin(kHarbour), std::end(kHarbour), s.first) !=
                                                   std::end(kHarbour);
                                        }),
                         out.shapes.end());
        for (Camera* camera : world.engine.FindObjectsOfType<Camera>()) {  // whichever of them draws
            camera->transform().SetPosition(harbour + Vec3(0.0f, 500.0f, -350.0f));
            camera->transform().LookAt(harbour);
        }
        take(world.engine.rendering().Extract());
        break;
    }
    return out;
}

// What a briefing promises is in the frame: the harbour's pieces where it names a
// harbour or a bay (each kind one batch however many stand), the city's streets and
// the road to the airfield where it names the city, and the sky its hour.
TEST(PlacesDrawn, EachLevelShowsWhatItsBriefingNames) {
    struct Case {
        const char* why;
        int mode, level, ifMode;
        bool harbour, city;
        TimeOfDay time;
    };
    // clang-format off
    const Case cases[] = {
        {"free flight 3: over the harbour, by day",            1, 2, 2, true,  false, TimeOfDay::Day},
        {"free flight 4: between the city towers, at night",   1, 3, 1, false, true,  TimeOfDay::Night},
        {"career 22: across the bay to the port",              2, 21, 0, true,  false, TimeOfDay::Day},
        {"career 14: the air show over the bay at sunset",     2, 13, 0, true,  false, TimeOfDay::Sunset},
        {"private 4: the sunset flight over the islands",      6, 3, 0, false, false, TimeOfDay::Sunset},
        {"private 2: to the harbour, the mode's day sky",      6, 1, 1, true,  false, TimeOfDay::Day},
        {"thunderstorm 7: the harbour in the storm",           3, 6, 2, true,  false, TimeOfDay::Storm},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Drawn drawn = Fly(c.mode, c.level, c.ifMode);
        EXPECT_EQ(drawn.time, c.time) << c.why;
        for (const std::string& piece : kHarbour) {
            EXPECT_EQ(drawn.Count(piece) > 0, c.harbour) << c.why << ": " << piece;
            if (c.harbour) {
                EXPECT_EQ(drawn.Batches(piece), 1u) << c.why << ": " << piece;
            }
        }
        if (c.harbour) {
            EXPECT_EQ(drawn.Count("boat"), 12u) << c.why;
        }
        EXPECT_EQ(drawn.Count("city") > 0, c.city) << c.why;
        EXPECT_EQ(drawn.HasTexture("streets"), c.city) << c.why;
        EXPECT_EQ(drawn.HasTexture("road"), c.city) << c.why;
    }
}

}  // namespace
}  // namespace sky
