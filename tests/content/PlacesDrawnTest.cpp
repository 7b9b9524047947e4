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

// What a level's objects look like, by object name, whether drawn this frame or not.
struct Look {
    std::string object;
    Mesh mesh;
    Material material;
    bool castShadows;
};
std::vector<Look> LooksOf(int mode, int level) {
    test::TestWorld world;
    world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    world.prefs().SetInt(keys::kMode, mode);
    world.prefs().SetInt(keys::kCurrentLevel, level);
    EXPECT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
    world.RunSeconds(1.0);
    std::vector<Look> looks;
    for (const Renderer* r : world.engine.FindObjectsOfType<Renderer>(true))
        looks.push_back(Look{r->gameObject().name(), r->mesh, r->material, r->castShadows});
    return looks;
}

// Moving air shows as what it is: wind lines and a haze at its edges over the
// zone's whole box (the "wind" look), never a solid block, and each kind in its
// own colour so a player tells a gust from a speed zone.
TEST(ZonesDrawn, EveryZoneIsSeeThroughMovingAirInItsKindsColour) {
    struct Case {
        const char* why;
        int mode, level;
        const char* zone;
    };
    const Case cases[] = {
        {"thunderstorm 3: the crosswind's turbulence", 3, 2, "Turbulence"},
        {"career 1: the zone that speeds the aircraft up", 2, 0, "SpeedUp"},
        {"career 1: the zone that slows it", 2, 0, "SpeedLow"},
    };
    std::vector<Color> colours;
    for (const Case& c : cases) {
        std::size_t found = 0;
        for (const Look& look : LooksOf(c.mode, c.level)) {
            if (look.object != c.zone) continue;
            ++found;
            EXPECT_EQ(look.material.texture, "wind") << c.why;
            EXPECT_TRUE(look.material.transparent) << c.why;
            EXPECT_LT(look.material.color.a, 0.8f) << c.why;
            EXPECT_GT(look.material.textureScale.x, 0.0f) << c.why << ": its lines drift";
            EXPECT_FALSE(look.castShadows) << c.why;
            if (found == 1) colours.push_back(look.material.color);
        }
        EXPECT_GT(found, 0u) << c.why;
    }
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i + 1; j < colours.size(); ++j)
            EXPECT_FALSE(colours[i].r == colours[j].r && colours[i].g == colours[j].g && colours[i].b == colours[j].b)
                << cases[i].zone << " and " << cases[j].zone << " look alike";
}

// Clouds are heaps of soft puffs (the cloud shapes the renderer turns to face the
// camera), never boxes or balls.
TEST(CloudsDrawn, EveryCloudIsPuffs) {
    const struct {
        const char* why;
        int mode, level;
    } cases[] = {{"free flight's clouds overhead", 1, 0}, {"the thunderstorm's", 3, 2}, {"the open world's", 4, 0}};
    for (const auto& c : cases) {
        std::size_t clouds = 0;
        for (const Look& look : LooksOf(c.mode, c.level)) {
            if (look.object != "Cloud" && look.object != "Clouds") continue;
            ++clouds;
            EXPECT_EQ(look.mesh.kind, MeshKind::Shape) << c.why;
            EXPECT_TRUE(look.mesh.shape == "cloud" || look.mesh.shape == "clouds") << c.why << ": " << look.mesh.shape;
            EXPECT_TRUE(look.material.transparent) << c.why;
            EXPECT_FALSE(look.castShadows) << c.why;
        }
        EXPECT_GT(clouds, 0u) << c.why;
    }
}

// Space briefings that name planets show them in the colours they are named by,
// each with the glow of its air, and far off yet in the frame from the start.
TEST(PlanetsDrawn, SpaceShowsTheNamedPlanetsInTheirColours) {
    struct Case {
        const char* why;
        int level;
        std::size_t planets;
        bool red;  // one of them is the red planet
    };
    const Case cases[] = {
        {"space 3: swing around the red planet", 2, 1, true},
        {"space 6: past the gas giant and its moons", 5, 3, false},
        {"space 5: between the twin moons", 4, 2, false},
        {"space 9: past three planets", 8, 3, true},
        {"space 1: the station and the asteroid belt, no planet named", 0, 0, false},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
        world.prefs().SetInt(keys::kMode, 5);
        world.prefs().SetInt(keys::kCurrentLevel, c.level);
        ASSERT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
        world.RunSeconds(1.0);
        if (UIManager* ui = UIManager::instance.Get()) ui->CloseInstruction();
        world.Frames(2);
        std::size_t bodies = 0, glows = 0;
        bool red = false;
        for (const DrawBatch& b : world.engine.rendering().Extract().opaque) {
            if (b.material.texture != "planet") continue;
            bodies += b.models.size();
            const Color& k = b.material.color;
            red = red || (k.r > 0.6f && k.g < 0.35f && k.b < 0.25f);
        }
        for (const DrawBatch& b : world.engine.rendering().Extract().transparent)
            glows += b.material.texture == "halo" ? b.models.size() : 0;
        EXPECT_EQ(bodies, c.planets) << c.why;
        EXPECT_EQ(glows, c.planets) << c.why;
        EXPECT_EQ(red, c.red) << c.why;
    }
}

}  // namespace
}  // namespace sky
