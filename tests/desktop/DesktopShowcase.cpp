// Opens the real window on a world that holds every kind of look the desktop draws
// (each sky, the aircraft, the named shapes, water, terrain, glowing rings, the
// effects and a HUD with touch controls), and writes one PNG per sky.
//   desktop_showcase OUT_DIR
#include <chrono>
#include <cstdio>
#include <string>

#include "desktop/DesktopApp.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/StandardClips.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "kits/aircraft/AircraftShapes.h"
#include "kits/touch/VirtualButton.h"
#include "kits/touch/VirtualJoystick.h"

namespace sky {
namespace {

// Moves the sea's texture, as the game's water does.
class ScrollTexture : public Component {
    SKY_COMPONENT(ScrollTexture)
public:
    static void Reflect(ClassBuilder<ScrollTexture>&) {}
    void Update() override {
        // Looks for the renderer on its own object every frame and does nothing if there is none.
        // Scaling by deltaTime ties the drift to time: a second moves the texture by 0.02 and
        // 0.01, whatever the frame rate.
        if (auto* r = gameObject().GetComponent<Renderer>())
            r->material.textureOffset += Vec2(0.02f, 0.01f) * engine().time().deltaTime();
    }
};

// Creates an object with a transform and a renderer, and returns the renderer so that callers can
// go on to set texture or emission. The angles are in degrees.
Renderer& Look(Engine& engine, const std::string& name, Vec3 position, Mesh mesh, Color color, Vec3 euler = Vec3(0)) {
    GameObject& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    auto& r = object.AddComponent<Renderer>();
    r.mesh = std::move(mesh);
    r.material.color = color;
    return r;
}

// The moving parts and the gear, each its own look, where the model's frames put them.
void AddParts(Engine& engine, Renderer& body, const std::string& model, float scale) {
    const aircraft::AircraftShape* shape = aircraft::FindAircraftShape(model);
    // A model without a shape entry keeps its body and simply gets no separate parts.
    if (!shape) return;
    auto add = [&](const std::string& name, Vec3 at, Quat turn) {
        // Parts are children of the body, so they take on its position and tilt, and the values
        // set below are relative to it.
        GameObject& part = engine.CreateObject(name, &body.transform());
        // Pivots are given at the model's unscaled size. At a scale of 0.8 a pivot 5 units forward
        // belongs at 4, while the rotation needs no scaling.
        part.transform().SetLocalPosition(at * scale);
        part.transform().SetLocalRotation(turn);
        auto& look = part.AddComponent<Renderer>();
        // The part's name is both the object's name and the key that selects its mesh, so it must
        // be one the model knows.
        look.mesh = Mesh::AircraftPart(model, name, scale);
        look.material.color = body.material.color;
    };
    for (const aircraft::MovingPart& p : aircraft::MovingParts(*shape)) add(std::string(p.name), p.pivot, p.rotation);
    // The gear is added apart from the list of moving parts, at the body's origin. The quaternion
    // takes w first, so this is no rotation.
    add("Gear", Vec3(0.0f), Quat(1, 0, 0, 0));
}

// A burst of 0 leaves only the steady stream set by rate, as for the smoke and the boost.
void Effect(Engine& engine, const std::string& kind, Vec3 position, float speed, float size, int burst, float rate) {
    GameObject& object = engine.CreateObject("Effect_" + kind);
    object.transform().SetPosition(position);
    auto& ps = object.AddComponent<ParticleSystem>();
    ps.kind = kind;
    ps.startSpeed = speed;
    ps.startSize = size;
    ps.burst = burst;
    ps.emissionRate = rate;
    // Each sky is captured after 65 frames of 1/60 s, about 1.1 s. Both this lifetime and the
    // duration below are longer, so the effects are still running in the picture.
    ps.startLifetime = 2.5f;
    ps.duration = 2.0f;
}

void BuildWorld(Engine& engine, const std::string& skyName) {
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition(Vec3(0, 14, -34));
    // Must follow SetPosition, since the direction to the target is worked out from where the
    // camera stands.
    cam.transform().LookAt(Vec3(0, 6, 30));
    auto& camera = cam.AddComponent<Camera>();
    // Has to cover the sea: its far corners, at 2000 units to the side and ahead, are about 2850
    // units from the camera.
    camera.farClip = 3000.0f;

    GameObject& sun = engine.CreateObject("Sun");
    sun.transform().SetEulerAngles(Vec3(45, 30, 0));
    sun.AddComponent<Light>();

    auto& env = engine.CreateObject("Environment").AddComponent<Environment>();
    env.sky.name = skyName;
    // The night and space skies are shown without fog.
    env.fog = skyName == "day" || skyName == "thunder";

    Renderer& sea = Look(engine, "Sea", Vec3(0, 0, 0), Mesh::Plane(4000, 4000), Color::Hex(0x2A6FB0FF));
    sea.material.texture = "water";
    sea.material.textureScale = Vec2(40.0f);
    // Has to sit on the sea's own object, because ScrollTexture moves the renderer it finds beside
    // itself.
    sea.gameObject().AddComponent<ScrollTexture>();
    // Sea, land and runway lie at heights 0, 0.05 and 0.1. At equal heights the overlapping planes
    // would flicker through each other.
    Renderer& land = Look(engine, "Land", Vec3(0, 0.05f, 40), Mesh::Plane(120, 260), Color::Hex(0x5E9E4AFF));
    land.material.texture = "grass";
    Renderer& runway = Look(engine, "Runway", Vec3(0, 0.1f, 40), Mesh::Plane(18, 240), kWhite);
    runway.material.texture = "runway";
    Look(engine, "Hills", Vec3(40, 0, 360), Mesh::Terrain(Vec3(700, 90, 400), 7), kWhite);

    const char* aircraft[] = {"airliner", "jet", "prop", "private_jet", "helicopter", "shuttle", "biplane"};
    const Color liveries[] = {Color::Hex(0xF4F6FAFF), Color::Hex(0x8A97A8FF), Color::Hex(0xE8483BFF),
                              Color::Hex(0xF2F2F2FF), Color::Hex(0xFFB52EFF), Color::Hex(0xFFFFFFFF),
                              Color::Hex(0x3FA34DFF)};
    // Names and liveries are paired by index, so a new aircraft needs an entry in both arrays and
    // a higher limit here.
    for (int i = 0; i < 7; ++i) {
        // Spreads the row evenly from x = -33 to 33, with the fourth aircraft in the centre.
        const float x = -33.0f + 11.0f * static_cast<float>(i);
        // Heights alternate between 4 and 5.5 and depths cycle through 12, 14 and 16, so
        // neighbours don't line up. The heading runs from 155 to 203 degrees, which turns the
        // noses, built along +z, back towards the camera.
        Renderer& body =
            Look(engine, aircraft[i],
                 Vec3(x, 4.0f + 1.5f * static_cast<float>(i % 2), 12.0f + 2.0f * static_cast<float>(i % 3)),
                 Mesh::Aircraft(aircraft[i], 0.8f), liveries[i], Vec3(-8, 180 - 25 + 8.0f * static_cast<float>(i), 0));
        // The scale must equal the one given to Mesh::Aircraft above, or the parts would come
        // loose from the body.
        AddParts(engine, body, aircraft[i], 0.8f);
    }
    Renderer& ring =
        Look(engine, "Ring", Vec3(0, 14, 60), Mesh::Torus(7, 0.7f), Color::Hex(0xFFC93CFF), Vec3(90, 0, 0));
    ring.material.emission = Color::Hex(0xFFB52EFF);
    ring.material.emissionStrength = 0.9f;
    // The pilot's mesh is centred on its origin, so half of 1.8 below y = 1.0 puts the boots at
    // 0.1, level with the runway.
    Look(engine, "Pilot", Vec3(6, 1.0f, 0), Mesh::Named("pilot", Vec3(0.62f, 1.8f, 0.36f)), kWhite, Vec3(0, 200, 0));
    const char* grounded[] = {"tree", "pine", "house", "building", "tower", "hangar"};
    for (int i = 0; i < 6; ++i) {
        const float z = 20.0f + 18.0f * static_cast<float>(i);
        // Index 3 is the building and 5 the hangar, so reordering the names would give these sizes
        // to other shapes.
        const Vec3 size = i == 3 ? Vec3(12, 36, 12) : i == 5 ? Vec3(24, 12, 20) : Vec3(8, 10, 8);
        // Even entries stand at x = -30 and odd ones at -42, so the nearer shapes don't hide the
        // row behind them.
        Look(engine, grounded[i], Vec3(-30 - static_cast<float>(i % 2) * 12.0f, 0.1f, z),
             Mesh::Named(grounded[i], size), i == 3 ? Color::Hex(0xC9D3E0FF) : kWhite);
    }
    Look(engine, "Balloon", Vec3(22, 18, 40), Mesh::Named("balloon", Vec3(7, 9, 7)), Color::Hex(0xE84A8AFF));
    Look(engine, "Donut", Vec3(12, 20, 55), Mesh::Named("donut", Vec3(6)), kWhite);
    Look(engine, "Cloud", Vec3(-14, 30, 90), Mesh::Named("cloud", Vec3(30, 12, 16)), kWhite);
    Look(engine, "Asteroid", Vec3(34, 26, 80), Mesh::Named("asteroid", Vec3(9)), Color::Hex(0x8C7B6BFF));
    Look(engine, "Planet", Vec3(-60, 60, 220), Mesh::Named("planet", Vec3(50)), Color::Hex(0xD9864AFF));
    Look(engine, "Coin", Vec3(4, 9, 30), Mesh::Named("coin", Vec3(2.5f)), Color::Hex(0xFFD447FF))
        .material.emissionStrength = 0.0f;
    Look(engine, "Mountain", Vec3(-120, 0, 300), Mesh::Named("mountain", Vec3(160, 120, 160)), Color::Hex(0x8B8F96FF));

    Effect(engine, "confetti", Vec3(-8, 8, 20), 5, 1.0f, 120, 20);
    Effect(engine, "explosion", Vec3(26, 6, 40), 12, 2.0f, 80, 10);
    Effect(engine, "smoke", Vec3(-30, 2, 60), 3, 2.0f, 0, 15);
    Effect(engine, "boost", Vec3(-11, 4, 10), 10, 0.8f, 0, 60);

    // A HUD as the flight scenes lay it out.
    GameObject& canvas = ui::MakeCanvas(engine, "HUD");
    GameObject& panel = ui::MakePanel(engine, canvas, "Gauges", Layout::At({0, 1}, {30, -30}, {460, 170}, {0, 1}),
                                      Color::Hex(0x14243CCC));
    // The two lines take up 20 to 80 and 90 to 150 units below the panel's top edge, which fits
    // its height of 170.
    ui::MakeText(engine, panel, "Speed", Layout::At({0, 1}, {30, -20}, {400, 60}, {0, 1}), "Speed 212 km/h", 40)
        .alignment = TextAlign::MiddleLeft;
    ui::MakeText(engine, panel, "Altitude", Layout::At({0, 1}, {30, -90}, {400, 60}, {0, 1}), "Altitude 340 m", 40)
        .alignment = TextAlign::MiddleLeft;
    GameObject& clock = ui::MakePanel(engine, canvas, "Clock", Layout::At({0.5f, 1}, {0, -30}, {300, 110}, {0.5f, 1}),
                                      Color::Hex(0x14243CCC));
    ui::MakeText(engine, clock, "Text", Layout::Stretch(), "01:24", 64).bold = true;
    GameObject& count = ui::MakePanel(engine, canvas, "Checkpoints", Layout::At({1, 1}, {-30, -30}, {300, 110}, {1, 1}),
                                      Color::Hex(0xFFB52EFF));
    ui::MakeText(engine, count, "Text", Layout::Stretch(), "3 / 10", 56).bold = true;
    // The name matters: main looks this slider up as HUD/Throttle for the developer tools picture.
    ui::MakeSlider(engine, canvas, "Throttle", Layout::At({1, 0.5f}, {-60, 0}, {70, 420}, {1, 0.5f}), 0, 1, 0.7f)
        .direction = SliderDirection::BottomToTop;
    Image& gauge = ui::MakeImage(engine, canvas, "Boost", Layout::At({1, 0}, {-420, 40}, {140, 140}, {1, 0}), "",
                                 Color::Hex(0x4FC3F7FF));
    // The fill method and amount take effect with the Filled type; 0.65 of a full circle is 234
    // degrees.
    gauge.type = ImageType::Filled;
    gauge.fillMethod = FillMethod::Radial360;
    gauge.SetFillAmount(0.65f);
    // A speed dial: a round face with a needle turned about its base.
    Image& dial = ui::MakeImage(engine, canvas, "SpeedDial", Layout::At({1, 0}, {-620, 40}, {170, 170}, {1, 0}),
                                "circle", Color::Hex(0x14243CCC));
    Image& needle = ui::MakeImage(engine, dial.gameObject(), "Needle",
                                  Layout::At({0.5f, 0.5f}, {0, 0}, {10, 72}, {0.5f, 0}), "", Color::Hex(0xFF5A4AFF));
    // The needle's pivot is the middle of its bottom edge, placed at the dial's centre, so the
    // turn swings only the tip. Its length of 72 stays inside the dial's radius of 85.
    needle.transform().SetLocalEulerAngles(Vec3(0, 0, -50));
    ui::MakeText(engine, dial.gameObject(), "Label", Layout::At({0.5f, 0}, {0, 18}, {160, 40}, {0.5f, 0}), "km/h", 24);
    GameObject& touch = engine.CreateObject("TouchControls");
    touch.AddComponent<VirtualJoystick>();
    touch.AddComponent<VirtualButton>();
}

}  // namespace
}  // namespace sky

int main(int argc, char** argv) {
    // Exit codes tell failures apart: 2 for wrong arguments or a scene that doesn't load, 3 when
    // the window can't be opened, 1 when a picture can't be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop_showcase OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    // Declared before the app, so it is destroyed after it; the app is opened on this engine and
    // must not outlive it.
    sky::Engine engine;
    engine.log().SetEcho(true, true);
    sky::clips::RegisterStandardClips(engine.audio());
    const char* skies[] = {"day", "night", "thunder", "space"};
    for (int i = 0; i < 4; ++i) {
        const std::string sky = skies[i];
        // The builder runs later, when the scene is loaded, so it captures the sky's name by
        // value; the local string is gone by then.
        engine.scenes().Register("Show_" + sky, i, [sky](sky::Engine& e) { sky::BuildWorld(e, sky); });
    }
    sky::desktop::DesktopOptions options;
    options.scripted = true;
    std::string error;
    auto app = sky::desktop::DesktopApp::Open(engine, options, error);
    if (!app) {
        std::fprintf(stderr, "desktop_showcase: %s\n", error.c_str());
        return 3;
    }
    for (const char* sky : skies) {
        // Uses the same prefix and names as the registration above; each load builds the whole
        // world anew for its sky.
        if (!engine.scenes().LoadScene(std::string("Show_") + sky)) return 2;
        for (int f = 0; f < 5; ++f) {  // the first frames build the meshes
            // The step is fixed, so every run simulates the same time however fast the machine
            // draws. Only the frame rate printed below uses the real clock.
            engine.Frame(1.0 / 60.0);
            app->AfterScriptedFrame();
        }
        const auto from = std::chrono::steady_clock::now();
        constexpr int kFrames = 60;
        for (int f = 0; f < kFrames; ++f) {
            engine.Frame(1.0 / 60.0);
            app->AfterScriptedFrame();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        // Divides frames by real seconds: 60 frames in half a second print as 120. The warm-up
        // frames lie outside the measurement.
        std::fprintf(stderr, "desktop_showcase: %s sky: %.0f frames per second\n", sky, kFrames / seconds);
        const std::string file = out + "/showcase_" + sky + ".png";
        // A failed picture ends the run at once, so the remaining skies are not drawn.
        if (!app->Screenshot(file, error)) {
            std::fprintf(stderr, "desktop_showcase: %s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
    }
    // The developer tools over the last world, inspecting the throttle slider.
    app->ShowDeveloperTools(true, engine.Find("HUD/Throttle"));
    // No scene is loaded after the loop, so the tools appear over the space world. These frames
    // let them be drawn before the capture.
    for (int f = 0; f < 3; ++f) {
        engine.Frame(1.0 / 60.0);
        app->AfterScriptedFrame();
    }
    if (!app->Screenshot(out + "/showcase_devtools.png", error)) {
        std::fprintf(stderr, "desktop_showcase: devtools: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
