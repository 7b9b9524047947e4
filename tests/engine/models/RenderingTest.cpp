/*
 * Checks what a frame hands to the drawing code, without drawing anything. Rendering's Extract
 * turns the live cameras, renderers, lights, sky and particles of a TestWorld into a DrawList, and
 * ExtractUi turns canvases and screen widgets into a UiList. The tests flatten those lists into
 * short strings or read single values from them. Simulation steps belong to the engine's frames,
 * so extracting twice in a row gives the same particles, while camera, object and sky changes can
 * be read without another frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rendering.h"
#include "engine/render/TimeOfDay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenWidget.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiList.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// What a frame would draw, one line per batch: "MATERIAL xCOUNT", see-through
// ones marked, then the particle and rain counts.
std::vector<std::string> Drawn(const DrawList& list) {
    std::vector<std::string> out;
    // Without a camera there is no world to draw, and the other lists are not looked at.
    if (!list.world) return {"(no world)"};
    for (const DrawBatch& b : list.opaque) out.push_back(b.material.name + " x" + std::to_string(b.models.size()));
    // No count here: see-through objects of the same look stay in separate batches so that they
    // can be sorted by distance.
    for (const DrawBatch& b : list.transparent) out.push_back("see-through " + b.material.name);
    if (!list.particles.empty()) out.push_back(std::to_string(list.particles.size()) + " particles");
    // Contrails are streaks too, so a scene with a fast aircraft would also be reported as rain.
    if (!list.streaks.empty()) out.push_back("rain");
    return out;
}

// The object takes the material's name, so Find can look it up by that. The renderer is returned
// so that a test can go on to change its material or move its object.
Renderer& Look(Engine& engine, const std::string& material, Vec3 at, Mesh mesh = Mesh::Box(Vec3(1.0f))) {
    GameObject& object = engine.CreateObject(material);
    object.transform().SetPosition(at);
    auto& r = object.AddComponent<Renderer>();
    r.mesh = mesh;
    r.material.name = material;
    return r;
}

Camera& MakeCamera(Engine& engine, const std::string& name, float depth) {
    GameObject& object = engine.CreateObject(name);
    auto& camera = object.AddComponent<Camera>();
    // Among several live cameras the one with the highest depth gives the view.
    camera.depth = depth;
    return camera;
}

TEST(DrawListTest, RenderersOfOneLookShareABatchAndLeaveWhenNotLive) {
    TestWorld world;
    Engine& e = world.engine;
    MakeCamera(e, "Camera", 0);
    Renderer& tree = Look(e, "tree", Vec3(0, 0, 10));
    Look(e, "tree", Vec3(5, 0, 10));
    Look(e, "tree", Vec3(9, 0, 10));
    Look(e, "house", Vec3(0, 0, 20));
    Look(e, "tree", Vec3(0, 0, 30), Mesh::Box(Vec3(2.0f)));  // another mesh: another batch
    Renderer& near = Look(e, "glass", Vec3(0, 0, 5));
    near.material.transparent = true;
    Look(e, "glass", Vec3(0, 0, 50)).material.transparent = true;
    world.Frames(1);
    // Batches come in the order in which their look first appeared. The tree with the 2 m box gets
    // a second tree batch, since mesh and material must both match.
    EXPECT_EQ(Drawn(e.rendering().Extract()),
              (std::vector<std::string>{"tree x3", "house x1", "tree x1", "see-through glass", "see-through glass"}));
    // Far to near: the far pane first.
    EXPECT_NEAR(e.rendering().Extract().transparent.front().models[0][3].z, 50.0f, 1e-4f);

    // Three ways of not being live: the component off, its object inactive, and the object
    // destroyed. One of the three trees goes, the house goes, and of the two panes the far one is
    // left.
    tree.SetEnabled(false);
    near.gameObject().SetActive(false);
    e.Destroy(e.Find("house")->transform().gameObject());
    world.Frames(1);
    EXPECT_EQ(Drawn(e.rendering().Extract()), (std::vector<std::string>{"tree x2", "tree x1", "see-through glass"}));
}

TEST(DrawListTest, TheDeepestCameraViewsWithTheFirstSunAndTheNamedSky) {
    TestWorld world;
    Engine& e = world.engine;
    // Asked before a camera exists.
    EXPECT_EQ(Drawn(e.rendering().Extract()), (std::vector<std::string>{"(no world)"}));
    // Depth 5 against 1 for the other camera. The height of 50 tells the two views apart.
    MakeCamera(e, "Far", 5).transform().SetPosition(Vec3(0, 50, 0));
    MakeCamera(e, "Near", 1);
    GameObject& sun = e.CreateObject("Sun");
    sun.AddComponent<Light>().intensity = 0.5f;
    // A point light must not be taken for the sun.
    e.CreateObject("Lamp").AddComponent<Light>().kind = LightKind::Point;
    e.CreateObject("Environment").AddComponent<Environment>().sky.name = "night";
    world.Frames(1);
    const DrawList list = e.rendering().Extract();
    EXPECT_EQ(list.view.position, Vec3(0, 50, 0));
    EXPECT_TRUE(list.sun.fromLight);
    // The light's intensity of 0.5 scales the night's own sun colour instead of replacing it.
    EXPECT_NEAR(list.sun.color.r, 0.5f * DayLightOf(TimeOfDay::Night).sun.r, 1e-5f) << "the light, as moonlight";
    EXPECT_TRUE(list.sky.stars);  // night's own look
    EXPECT_TRUE(list.streaks.empty());
}

TEST(DrawListTest, EffectsAndRainStepInTheEngineNotInTheDrawing) {
    TestWorld world;
    Engine& e = world.engine;
    MakeCamera(e, "Camera", 0);
    auto& environment = e.CreateObject("Environment").AddComponent<Environment>();
    GameObject& boom = e.CreateObject("Explosion");
    auto& fx = boom.AddComponent<ParticleSystem>();
    fx.kind = "explosion";
    fx.burst = 40;
    // With no steady emission the burst is the sole source of particles, so the count is exactly
    // 40.
    fx.emissionRate = 0.0f;
    fx.startLifetime = 0.5f;
    fx.loop = false;
    world.Frames(2);
    const DrawList first = e.rendering().Extract();
    ASSERT_EQ(first.particles.size(), 40u);
    EXPECT_EQ(e.rendering().Extract().particles[0].position, first.particles[0].position)
        << "extracting twice moves nothing";
    world.Frames(1);
    EXPECT_NE(e.rendering().Extract().particles[0].position, first.particles[0].position);
    // The particles live half a second and the effect does not loop, so after one more second no
    // new burst has replaced them.
    world.RunSeconds(1.0);
    EXPECT_TRUE(e.rendering().Extract().particles.empty()) << "their life is over";

    // The sky is renamed while the world runs, and the rain begins with it.
    environment.sky.name = "thunder";
    world.Frames(1);
    EXPECT_EQ(e.rendering().Extract().streaks.size(), 1400u);  // 700 drops, two ends each
}

TEST(DrawListTest, EachKindOfBlastAndExhaustMovesAndFadesItsOwnWay) {
    const struct {
        const char* kind;
        const char* why;
        // A unit vector, or zero for a kind that must not move.
        Vec3 drift;  // the way the particles' middle goes from where they start
    } cases[] = {
        {"debris", "thrown debris falls back", Vec3(0, -1, 0)},
        {"fireball", "a fireball's hot gas rises as it spreads", Vec3(0, 1, 0)},
        {"exhaust", "exhaust streams out behind the nozzle", Vec3(0, 0, -1)},
        {"flash", "a flash stands where it went off", Vec3(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld world;
        Engine& e = world.engine;
        MakeCamera(e, "Camera", 0);
        auto& fx = e.CreateObject(c.kind).AddComponent<ParticleSystem>();
        fx.kind = c.kind;
        fx.burst = 30;
        fx.emissionRate = 0.0f;
        fx.startLifetime = 2.0f;
        fx.startSpeed = 10.0f;
        fx.loop = false;
        // Returns the mean position and writes the mean opacity to alpha. It divides by the number
        // of particles, so callers first assert that the list is not empty.
        auto middle = [&](const DrawList& list, float& alpha) {
            Vec3 sum(0.0f);
            alpha = 0.0f;
            // The comma lets one pass add up both the positions and the opacities.
            for (const DrawPoint& p : list.particles) sum += p.position, alpha += p.color.a;
            alpha /= static_cast<float>(list.particles.size());
            return sum / static_cast<float>(list.particles.size());
        };
        world.RunSeconds(0.1);
        float earlyAlpha = 0.0f, lateAlpha = 0.0f;
        const DrawList early = e.rendering().Extract();
        ASSERT_FALSE(early.particles.empty());
        const Vec3 from = middle(early, earlyAlpha);
        // This brings the age to about 1.3 s. The shortest-lived particles may be gone by then, so
        // the late mean is taken over those that remain.
        world.RunSeconds(1.2);  // within their life of 1.2 to 2 s
        const DrawList late = e.rendering().Extract();
        ASSERT_FALSE(late.particles.empty());
        const Vec3 moved = middle(late, lateAlpha) - from;
        if (glm::length(c.drift) > 0.0f) {
            // The dot product keeps the part of the move that lies along the expected direction,
            // at least half a metre of it. Sideways spread does not count for or against.
            EXPECT_GT(glm::dot(moved, c.drift), 0.5f) << moved.x << ", " << moved.y << ", " << moved.z;
        } else {
            // Compared as a length, so a flash that slips in any direction fails.
            EXPECT_LT(glm::length(moved), 1e-3f);
        }
        EXPECT_LT(lateAlpha, earlyAlpha) << "it fades as it ages";
    }
}

// Each sky lights the world as its hour does, and the distance fades into that
// sky's own horizon. The camera looks straight at where the sun stands.
TEST(DrawListTest, EachTimeOfDayLightsTheWorldAndFogsIntoItsOwnHorizon) {
    // One row per sky name, with upper limits for brightness rather than exact colours, so a sky
    // can be retuned within its character. Names are accepted in either case, and dusk gives the
    // same hour as Sunset.
    struct Case {
        const char* sky;
        TimeOfDay time;
        float sunAbove;     // degrees above the horizon; 50: the scene's light, as it is set
        bool warm;          // the sun reddened (red over blue by half as much again)
        float lightAtMost;  // brightest channel of the sun's colour
        float ambientAtMost;
        bool glare;  // looking at the sun puts its halo and flare on the frame
    };
    // clang-format off
    const Case cases[] = {
        {"day",     TimeOfDay::Day,    50.0f, false, 1.0f,  1.0f,  true},
        {"Sunset",  TimeOfDay::Sunset, 7.0f,  true,  1.0f,  0.8f,  true},
        {"dusk",    TimeOfDay::Sunset, 7.0f,  true,  1.0f,  0.8f,  true},
        {"Night",   TimeOfDay::Night,  22.0f, false, 0.7f,  0.7f,  false},  // the moon: no flare
        {"thunder", TimeOfDay::Storm,  50.0f, false, 0.62f, 0.88f, false},  // behind the clouds
        {"space",   TimeOfDay::Space,  50.0f, false, 1.0f,  1.0f,  true},
        {"",        TimeOfDay::Day,    50.0f, false, 1.0f,  1.0f,  true},   // a sky of its own colours
    };
    // clang-format on
    for (const Case& c : cases) {
        TestWorld world;
        Engine& e = world.engine;
        Camera& camera = MakeCamera(e, "Camera", 0);
        camera.transform().SetPosition(Vec3(0, 100, 0));
        GameObject& sun = e.CreateObject("Sun");
        // A pitch of 50 sends the light down at 50 degrees. Day, storm and space keep that, while
        // sunset and night put the sun at their own height of 7 and 22 degrees.
        sun.transform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>();
        auto& environment = e.CreateObject("Environment").AddComponent<Environment>();
        environment.sky.name = c.sky;
        // A white ambient makes the hour's own dimming visible in the value read back.
        environment.ambient = kWhite;
        world.Frames(1);
        DrawList list = e.rendering().Extract();
        // The sun's position depends on the sky, so the first extract is there to learn its
        // direction. That vector points the way the light travels; its negative points from the
        // camera to the sun. The second extract then sees the sun in the middle of the view.
        camera.transform().LookAt(camera.transform().position() - list.sun.direction);
        list = e.rendering().Extract();

        EXPECT_EQ(list.timeOfDay, c.time) << c.sky;
        // Light falling at 50 degrees has a y of about -0.77, and the arcsine of 0.77 gives the 50
        // back.
        EXPECT_NEAR(glm::degrees(std::asin(-list.sun.direction.y)), c.sunAbove, 0.5f) << c.sky;
        const Color& light = list.sun.color;
        EXPECT_EQ(light.r > 1.5f * light.b, c.warm) << c.sky;
        EXPECT_LE(std::max({light.r, light.g, light.b}), c.lightAtMost + 1e-5f) << c.sky;
        EXPECT_LE(std::max({list.ambient.r, list.ambient.g, list.ambient.b}), c.ambientAtMost + 1e-5f) << c.sky;
        const SkyMaterial& drawn = list.sky;
        // The fog must match the horizon as it is shown, exposure included, or distant ground
        // would stand out against the sky as a seam.
        EXPECT_NEAR(list.fogColor.r, drawn.horizon.r * drawn.exposure, 1e-5f) << c.sky;
        EXPECT_NEAR(list.fogColor.b, drawn.horizon.b * drawn.exposure, 1e-5f) << c.sky;
        EXPECT_EQ(!list.glare.empty(), c.glare) << c.sky;
        // The checks below expect the glare to vanish, which says nothing for a sky that has none
        // to begin with.
        if (!c.glare) continue;
        // Looking away, or with something solid between the eye and the sun, there is none.
        camera.transform().LookAt(camera.transform().position() + list.sun.direction);
        EXPECT_TRUE(e.rendering().Extract().glare.empty()) << c.sky;
        // Turned back to the sun first, so that the hill alone can account for the missing glare.
        camera.transform().LookAt(camera.transform().position() - list.sun.direction);
        GameObject& hill = e.CreateObject("Hill");
        // The 30 m box is centred 40 m along the line to the sun. Its corners lie about 26 m from
        // that centre, so it blocks the line without enclosing the camera.
        hill.transform().SetPosition(camera.transform().position() - list.sun.direction * 40.0f);
        // There is a collider but no renderer: what hides the sun is found through the physics
        // shapes, not through what is drawn.
        hill.AddComponent<BoxCollider>().size = Vec3(30.0f);
        world.Frames(1);
        EXPECT_TRUE(e.rendering().Extract().glare.empty()) << c.sky;
    }
}

TEST(DrawListTest, AnAircraftCastsAShadowUnderItFadingWithHeightButNotInSpace) {
    TestWorld world;
    Engine& e = world.engine;
    // Far enough back to see the aircraft low and high, and the ground under it.
    MakeCamera(e, "Camera", 0).transform().SetPosition(Vec3(10, 150, -400));
    auto& environment = e.CreateObject("Environment").AddComponent<Environment>();
    Renderer& plane = Look(e, "plane", Vec3(10, 50, 20), Mesh::Aircraft("jet"));
    world.Frames(1);
    DrawList list = e.rendering().Extract();
    ASSERT_EQ(Drawn(list), (std::vector<std::string>{"plane x1", "see-through shadow"}));
    // A reference into the current list. It must not be used once list is assigned again below,
    // which is why the opacity is copied out as a plain number.
    const glm::mat4& low = list.transparent[0].models[0];
    // The height is zeroed before comparing, so this looks at x and z alone; the height has its
    // own, looser check.
    EXPECT_EQ(Vec3(low[3].x, 0.0f, low[3].z), Vec3(10, 0, 20)) << "right under it";
    EXPECT_LT(low[3].y, 2.0f) << "on the ground";
    const float nearAlpha = list.transparent[0].material.color.a;
    // From 50 m up to 300 m at the same x and z, so height is what changes the shadow's opacity.
    plane.transform().SetPosition(Vec3(10, 300, 20));
    list = e.rendering().Extract();
    EXPECT_LT(list.transparent[0].material.color.a, nearAlpha);
    // Renamed after the last frame: the next extract already leaves the shadow out.
    environment.sky.name = "Space";
    EXPECT_EQ(Drawn(e.rendering().Extract()), (std::vector<std::string>{"plane x1"}));
}

TEST(DrawListTest, AFastAircraftDrawsContrailsThatFadeWhenItSlows) {
    TestWorld world;
    Engine& e = world.engine;
    MakeCamera(e, "Camera", 0);
    Renderer& plane = Look(e, "plane", Vec3(0, 300, 0), Mesh::Aircraft("jet"));
    // Moves the aircraft before each frame, so its speed comes from the change of position alone;
    // no velocity is set. At sixty frames a second, 0.5 m per frame is 30 m/s.
    auto fly = [&](float metresPerFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            plane.transform().SetPosition(plane.transform().position() + Vec3(0, 0, metresPerFrame));
            world.Frames(1);
        }
    };
    fly(0.5f, 20);  // 30 m/s
    EXPECT_TRUE(e.rendering().Extract().streaks.empty()) << "too slow to leave a trail";
    fly(2.0f, 20);  // 120 m/s
    // Kept as the longest trail, against which the slower flight is measured.
    const std::size_t fast = e.rendering().Extract().streaks.size();
    EXPECT_GT(fast, 0u);
    // Ten slow frames are enough to shorten the trail but it need not be gone yet; the forty after
    // them have to empty it.
    fly(0.5f, 10);
    EXPECT_LT(e.rendering().Extract().streaks.size(), fast) << "slowing down, the trail shortens";
    fly(0.5f, 40);
    EXPECT_TRUE(e.rendering().Extract().streaks.empty());
}

// A screen widget that says where it is, as the touch kit's do.
class Dot : public ScreenWidget {
    SKY_COMPONENT(Dot)
public:
    // No field needs registering; screen is set by the engine at run time.
    static void Reflect(ClassBuilder<Dot>&) {}
    // Stays zero until the engine passes the size on, and would then put the button at the origin.
    Vec2 screen{0.0f};
    void SetScreenSize(Vec2 size) override { screen = size; }
    void Describe(UiList& out) const override {
        UiElement e;
        e.kind = UiElementKind::RoundButton;
        // Half the screen size, so on 1920x1080 the button's centre reads (960, 540). That shows
        // the size arrived before the widget was asked to describe itself.
        e.center = screen * 0.5f;
        out.push_back(e);
    }
};

// One string per element in painting order, so a single comparison covers both what is drawn and
// what lies on top. An element of a kind not named in the switch would leave no string.
std::vector<std::string> Painted(const UiList& list) {
    std::vector<std::string> out;
    for (const UiElement& e : list) {
        switch (e.kind) {
            case UiElementKind::Image:
                // Disabled is noted just for images with a face, such as a button's. A plain panel
                // has none and is listed as image whatever its usable flag says.
                out.push_back(std::string("image") + (e.face == UiFace::Button ? " button" : "") +
                              (e.pressed ? " pressed" : "") + (e.usable || e.face == UiFace::None ? "" : " disabled"));
                break;
            case UiElementKind::Raw:
                out.push_back("raw");
                break;
            case UiElementKind::Text:
                out.push_back("text " + e.text);
                break;
            case UiElementKind::Stick:
                out.push_back("stick");
                break;
            case UiElementKind::RoundButton:
                out.push_back("round button");
                break;
        }
    }
    return out;
}

TEST(UiListTest, CanvasesBackToFrontThenWidgetsWithThePointersState) {
    TestWorld world;
    Engine& e = world.engine;
    // Made first but with the higher order, so its text must be painted after the menu's elements.
    // Order decides, not creation.
    GameObject& top = ui::MakeCanvas(e, "Top", 2);
    ui::MakeText(e, top, "Title", Layout::Centered(Vec2(0), Vec2(400, 80)), "Skyborne");
    GameObject& menu = ui::MakeCanvas(e, "Menu", 1);
    ui::MakePanel(e, menu, "Backdrop", Layout::Stretch(), kBlack);
    Button& play = ui::MakeButton(e, menu, "Play", Layout::Centered(Vec2(0), Vec2(300, 100)), "PLAY");
    Button& shop = ui::MakeButton(e, menu, "Shop", Layout::Centered(Vec2(0, -200), Vec2(300, 100)), "SHOP");
    // Still drawn together with its label, but marked as disabled.
    shop.interactable = false;
    GameObject& hidden = ui::MakeCanvas(e, "Hidden", 3);
    ui::MakeText(e, hidden, "Secret", Layout::Centered(Vec2(0), Vec2(100, 100)), "hidden");
    // This canvas has the highest order, yet with its Canvas component off nothing under it is
    // painted, although the object itself stays active.
    hidden.GetComponent<Canvas>()->SetEnabled(false);
    e.CreateObject("Dot").AddComponent<Dot>();
    world.Frames(1);
    e.rendering().SetScreenSize(Vec2(1920, 1080));

    // The pointer state names Play's id as the pressed button, so pressed shows on that image and
    // not on Shop's.
    const UiList list = ExtractUi(e, Vec2(1920, 1080), UiPointerState{{}, play.Id(), {}});
    EXPECT_EQ(Painted(list),
              (std::vector<std::string>{"image", "image button pressed", "text PLAY", "image button disabled",
                                        "text SHOP", "text Skyborne", "round button"}));
    // The widget sits on no canvas and comes last, above the topmost text.
    EXPECT_EQ(list.back().center, Vec2(960, 540));
}

// The touch kit's controls lie on the play screen: a dialog over it covers them too.
TEST(UiListTest, AWidgetOnAScreenADialogCoversIsNotDrawn) {
    TestWorld world;
    Engine& e = world.engine;
    GameObject& play = ui::MakeCanvas(e, "Play");
    GameObject& controls = ui::MakeElement(e, play, "Controls", Layout::Stretch());
    // As a child of the controls, the widget belongs to the play canvas, and that ties it to the
    // dialog opened there.
    e.CreateObject("Dot", &controls.transform()).AddComponent<Dot>();
    GameObject& pause = ui::MakePanel(e, play, "Pause", Layout::Centered(Vec2(0), Vec2(600, 400)), kBlack);
    pause.SetActive(false);
    // Made while the dialog is hidden, so neither of the two is painted in the first check.
    ui::MakeBackdrop(e, pause);
    world.Frames(1);
    e.rendering().SetScreenSize(Vec2(1920, 1080));
    EXPECT_EQ(Painted(ExtractUi(e, Vec2(1920, 1080), {})), (std::vector<std::string>{"round button"}));
    pause.SetActive(true);
    // The two images are the backdrop and the dialog's panel. The widget's own object is still
    // active; being covered is what drops it from the list.
    EXPECT_EQ(Painted(ExtractUi(e, Vec2(1920, 1080), {})), (std::vector<std::string>{"image", "image"}));
}

}  // namespace
}  // namespace sky::test
