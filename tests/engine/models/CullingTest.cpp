/*
 * Checks which renderers end up in the draw list for a given camera. Each scene is built in a
 * TestWorld, one frame is run, and Rendering's Extract returns the batches to draw together with a
 * count of what was culled. Moves of the camera, the screen shape or an object after that frame
 * show up in the next Extract without another frame.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rendering.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// Gives one name per drawn model, not per batch, so the size of the result is the number of
// objects drawn even when several share a batch.
std::vector<std::string> Names(const std::vector<DrawBatch>& batches) {
    std::vector<std::string> out;
    for (const DrawBatch& b : batches) {
        for (std::size_t i = 0; i < b.models.size(); ++i) out.push_back(b.material.name);
    }
    return out;
}

// The camera at the origin looks along +z (60 degrees high on a 1280x720 screen,
// 1000 m deep); one renderer at a time, and whether the frame would draw it.
struct Case {
    const char* why;
    Mesh mesh;
    // World position. At 50 m ahead the view reaches about 29 m up or down (50 times tan 30) and
    // about 51 m to either side. A centre outside those limits must still be drawn if the object's
    // size reaches in, as with the aircraft at 33 m up.
    Vec3 at;
    float scale;
    bool drawn;
};

TEST(CullingTest, OnlyWhatTheViewCanSeeIsDrawn) {
    // clang-format off
    const Case cases[] = {
        {"ahead",                                   Mesh::Box(Vec3(1.0f)), {0, 0, 50},      1.0f,   true},
        {"behind the camera",                       Mesh::Box(Vec3(1.0f)), {0, 0, -50},     1.0f,   false},
        {"left of the view",                        Mesh::Box(Vec3(1.0f)), {-200, 0, 50},   1.0f,   false},
        {"right of the view but reaching into it",  Mesh::Box(Vec3(40.0f)), {95, 0, 50},    1.0f,   true},
        {"its scale reaches into the view",         Mesh::Box(Vec3(1.0f)), {-130, 0, 50},   100.0f, true},
        {"above the view",                          Mesh::Box(Vec3(1.0f)), {0, 100, 50},    1.0f,   false},
        {"below the view",                          Mesh::Box(Vec3(1.0f)), {0, -100, 50},   1.0f,   false},
        {"past the far plane",                      Mesh::Box(Vec3(1.0f)), {0, 0, 1200},    1.0f,   false},
        {"straddling the far plane",                Mesh::Sphere(300.0f), {0, 0, 1200},     1.0f,   true},
        {"less than a pixel across, far away",      Mesh::Box(Vec3(0.3f)), {0, 0, 900},     1.0f,   false},
        {"a metre across at 400 m still shows",     Mesh::Box(Vec3(1.0f)), {0, 0, 400},     1.0f,   true},
        {"the terrain the camera stands over",      Mesh::Terrain({9000, 160, 9000}, 1), {0, -20, -3000}, 1.0f, true},
        {"a city beside the view, its towers in it", Mesh::Named("city", {620, 95, 900}), {-700, 0, 400}, 1.0f, true},
        {"a city well behind",                      Mesh::Named("city", {620, 95, 900}), {0, 0, -1500}, 1.0f, false},
        {"an aircraft just off the top edge",       Mesh::Aircraft("jet"), {0, 33, 50},     1.0f,   true},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new world per row keeps it to a single renderer, so the counts below can be exactly 0
        // or 1.
        TestWorld world;
        Engine& e = world.engine;
        e.CreateObject("Camera").AddComponent<Camera>();
        GameObject& object = e.CreateObject("thing");
        object.transform().SetPosition(c.at);
        object.transform().SetLocalScale(Vec3(c.scale));
        auto& r = object.AddComponent<Renderer>();
        // Size on screen matters as well as position. At 900 m the 720 rows span about 1039 m, so
        // a 0.3 m box covers a fifth of a pixel and is dropped; at 400 m they span about 462 m,
        // and a 1 m box covers about 1.6 pixels.
        r.mesh = c.mesh;
        r.material.name = "thing";
        r.castShadows = false;
        world.Frames(1);
        const DrawList list = e.rendering().Extract();
        EXPECT_EQ(Names(list.opaque).size(), c.drawn ? 1u : 0u) << c.why;
        // The object must be counted on one side or the other: drawn and not culled, or culled and
        // not drawn.
        EXPECT_EQ(list.culled, c.drawn ? 0u : 1u) << c.why;
    }
}

TEST(CullingTest, TheViewTurnsWithTheCameraAndTheScreensShape) {
    TestWorld world;
    Engine& e = world.engine;
    Camera& camera = e.CreateObject("Camera").AddComponent<Camera>();
    for (const auto& [name, at] : {std::pair{"ahead", Vec3(0, 0, 60)}, std::pair{"behind", Vec3(0, 0, -60)},
                                   std::pair{"wide", Vec3(80, 0, 60)}}) {
        GameObject& object = e.CreateObject(name);
        object.transform().SetPosition(at);
        // The material carries the object's name because the names read back from the draw list
        // are those of materials.
        object.AddComponent<Renderer>().material.name = name;
    }
    world.Frames(1);
    // 16:9 at 60 degrees high sees about 46 degrees either side: 53 degrees off is out.
    EXPECT_EQ(Names(e.rendering().Extract().opaque), (std::vector<std::string>{"ahead"}));
    camera.transform().SetRotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
    EXPECT_EQ(Names(e.rendering().Extract().opaque), (std::vector<std::string>{"behind"}));
    // The quaternion takes w first, so this is no rotation and the camera faces +z again.
    camera.transform().SetRotation(Quat(1, 0, 0, 0));
    // At 2560x720 the half width is tan 30 times 3.56, or about 2.05 per metre of depth. That is
    // some 64 degrees to either side, enough for the object at 53.
    e.rendering().SetScreenSize(Vec2(2560, 720));  // a wide window sees further round
    EXPECT_EQ(Names(e.rendering().Extract().opaque), (std::vector<std::string>{"ahead", "wide"}));
}

TEST(CullingTest, AnAircraftOutOfViewTakesItsShadowWithIt) {
    TestWorld world;
    Engine& e = world.engine;
    e.CreateObject("Camera").AddComponent<Camera>();
    GameObject& plane = e.CreateObject("plane");
    // Low and behind the camera. The shadow is a batch of its own among the transparent ones, so
    // it has to be left out separately from the aircraft.
    plane.transform().SetPosition(Vec3(0, 5, -80));
    auto& r = plane.AddComponent<Renderer>();
    r.mesh = Mesh::Aircraft("jet");
    r.material.name = "plane";
    world.Frames(1);
    DrawList list = e.rendering().Extract();
    EXPECT_TRUE(list.opaque.empty());
    EXPECT_TRUE(list.transparent.empty()) << "no shadow of it either";
    // Mirrored to the front at the same height, the aircraft and its shadow both return, which
    // shows that the empty lists came from the view.
    plane.transform().SetPosition(Vec3(0, 5, 80));
    list = e.rendering().Extract();
    EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"plane"}));
    EXPECT_EQ(Names(list.transparent), (std::vector<std::string>{"shadow"}));
}

}  // namespace
}  // namespace sky::test
