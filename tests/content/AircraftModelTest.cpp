/*
 * Follows an aircraft's look from the content files to what is drawn. The first tests match each
 * model name in the content to a row of the shape table and check that no two share a model or
 * colours. The others start a PlaySceneWorld with a chosen plane and observe it from outside: the
 * local rotation of its control surfaces under stick input, the batches the renderer extracts, and
 * the exhaust particles alive at rest and in motion. Plane numbers are positions in aircraft.json,
 * so reordering that file changes what these tests fly.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <map>
#include <set>
#include <tuple>

#include "content/PlaySceneWorld.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Rendering.h"
#include "game/flight/ControlSurfaces.h"
#include "game/flight/FlightModel.h"
#include "kits/aircraft/AircraftShapes.h"
#include "scenes/levels/AircraftBuilder.h"
#include "scenes/menus/MenuContent.h"

namespace sky {
namespace {

using test::PlaySceneWorld;

// The where text only labels failures, while model is the key looked up in the shape table.
struct Named {
    std::string where;
    std::string model;
};

// Every aircraft the content names: the flyable ones, the hangar's and the private showroom's.
std::vector<Named> ContentAircraft() {
    std::vector<Named> out;
    const levels::AircraftLoad fleet = levels::LoadAircraft();
    // A function that returns a value can't use the ASSERT macros, so a failed load is recorded
    // and skipped here; the shorter list then also misses the caller's count.
    EXPECT_TRUE(fleet.aircraft) << fleet.error;
    if (fleet.aircraft) {
        for (const auto& def : *fleet.aircraft) out.push_back({"aircraft.json " + def.title, def.shape});
    }
    for (const char* file : {"showroom.json", "private_showroom.json"}) {
        auto showroom = content::LoadShowroom(content::MenusDir() / file);
        EXPECT_TRUE(showroom.ok()) << showroom.error;
        for (const auto& plane : showroom.value.planes)
            out.push_back({std::string(file) + " " + plane.name, plane.shape});
    }
    return out;
}

TEST(AircraftShapes, EveryAircraftOfTheContentHasItsOwnModelAndLivery) {
    const std::vector<Named> named = ContentAircraft();
    // The terms follow the order of loading: the fleet, showroom.json, private_showroom.json. Only
    // their sum of 28 is compared, so an aircraft moved from one file to another still passes.
    EXPECT_EQ(named.size(), 10u + 14u + 4u);
    std::map<std::string, std::string> models;  // model -> who names it
    // Twelve floats are four colours of three channels each. They are compared exactly, so
    // liveries that differ in a single channel count as different.
    std::set<std::tuple<float, float, float, float, float, float, float, float, float, float, float, float>> liveries;
    for (const Named& n : named) {
        const aircraft::AircraftShape* shape = aircraft::FindAircraftShape(n.model);
        ASSERT_NE(shape, nullptr) << n.where << " names no model row: " << n.model;
        // When the model is already present, emplace keeps the old entry and returns it, so the
        // message can name both the first user and the second.
        const auto [at, fresh] = models.emplace(n.model, n.where);
        EXPECT_TRUE(fresh) << n.where << " and " << at->second << " look the same: " << n.model;
        const aircraft::Livery& l = shape->livery;
        liveries.insert({l.base.r, l.base.g, l.base.b, l.stripe.r, l.stripe.g, l.stripe.b, l.tail.r, l.tail.g, l.tail.b,
                         l.trim.r, l.trim.g, l.trim.b});
    }
    EXPECT_EQ(liveries.size(), named.size()) << "two aircraft wear the same colours";
    std::set<std::string_view> ids;
    // This covers the whole table, including rows that no content file names; insert reports false
    // for a repeated id.
    for (const auto& shape : aircraft::AircraftShapes()) EXPECT_TRUE(ids.insert(shape.id).second) << shape.id;
}

TEST(AircraftShapes, AContentFileNamingNoModelIsReportedWithItsField) {
    const levels::AircraftLoad load = levels::ParseAircraft(R"({"aircraft": [
    {"title": "Odd", "shape": "zeppelin", "controller": "arcade", "mass": 1,
     "hull": [1, 1, 1], "cameraDistance": 10, "cameraHeight": 3}]})",
                                                            "odd.json");
    ASSERT_FALSE(load.aircraft);
    // The entry starts on the second line of the raw text. Its controller and mass are filled in,
    // so the unknown shape is the fault under test.
    EXPECT_NE(load.error.find("odd.json:2"), std::string::npos) << load.error;
    EXPECT_NE(load.error.find("zeppelin"), std::string::npos) << load.error;
}

// The trailing edge of a surface, as its child object now turns it, in the body's frame.
Vec3 TrailingEdge(const GameObject& part) { return part.transform().localRotation() * Vec3(0, 0, -1); }

TEST(ControlSurfaces, FollowThePilotsStickOnBothControllers) {
    const struct {
        const char* why;
        int plane;  // aircraft.json: 0 the arcade trainer, 2 the aerodynamic biplane, 1 the twin-finned jet
        const char* axis;
        float value;
        const char* part;
        int component;  // of the trailing edge that moves: 0 x (right), 1 y (up)
        float sign;
    } cases[] = {
        {"rolling right lifts the right aileron", 0, "Horizontal", 1.0f, "AileronRight", 1, 1.0f},
        {"and lowers the left", 0, "Horizontal", 1.0f, "AileronLeft", 1, -1.0f},
        {"the nose pushed down lowers the elevator", 0, "Vertical", 1.0f, "Elevator", 1, -1.0f},
        {"pulled up, it rises", 2, "Vertical", -1.0f, "Elevator", 1, 1.0f},
        {"rolling left lifts the left aileron", 2, "Horizontal", -1.0f, "AileronLeft", 1, 1.0f},
        {"yawing right swings the rudder right", 2, "Horizontal", 1.0f, "Rudder", 0, 1.0f},
        {"both rudders of twin fins", 1, "Horizontal", 1.0f, "Rudder2", 0, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new world for each case keeps the stick position and attitude of one case out of the
        // next.
        PlaySceneWorld world(1, 0, c.plane);
        ASSERT_TRUE(world.ready());
        Transform* body = world.aircraft().transform().Find("planeBody");
        ASSERT_NE(body, nullptr);
        Transform* found = body->Find(c.part);
        ASSERT_NE(found, nullptr) << c.part;
        // Read before the stick moves, because the check is on the change from this pose and not
        // on the absolute angle.
        const Vec3 rest = TrailingEdge(found->gameObject());
        world.input().SetAxis(c.axis, c.value);
        world.RunSeconds(0.5);
        const float moved = TrailingEdge(found->gameObject())[c.component] - rest[c.component];
        // Multiplying by the sign makes the expected direction positive: a left aileron that moves
        // -0.3 with sign -1 gives 0.3 and passes, while +0.3 gives -0.3 and fails. The edge is a
        // unit vector, so from a neutral pose 0.2 is a turn of about 11.5 degrees.
        EXPECT_GT(moved * c.sign, 0.2f) << c.part << " moved " << moved;
        world.input().SetAxis(c.axis, 0.0f);
        world.RunSeconds(1.0);
        // Back to rest once the stick is let go (the aerodynamic model's own levelling aside).
        if (!world.aircraft().GetComponent<FlightModel>()) {
            EXPECT_NEAR(glm::length(TrailingEdge(found->gameObject()) - rest), 0.0f, 1e-3f) << c.part;
        }
    }
}

TEST(AircraftDrawList, TheBodyItsMovingPartsAndGearEachDrawAsOneLook) {
    PlaySceneWorld world(1, 0, 1);
    ASSERT_TRUE(world.ready());
    std::map<std::string, std::size_t> drawn;  // look -> instances
    // Body and parts are told apart by the batch's shape name, with the part's name after a slash.
    for (const DrawBatch& batch : world.engine.rendering().Extract().opaque) {
        if (batch.mesh.kind == MeshKind::Aircraft || batch.mesh.kind == MeshKind::Part) {
            // Instances are added up and not batches, since one batch can hold several models and
            // a look may be spread over several batches.
            drawn[batch.mesh.shape] += batch.models.size();
        }
    }
    for (const char* look : {"falcon", "falcon/AileronLeft", "falcon/AileronRight", "falcon/Elevator", "falcon/Rudder",
                             "falcon/Rudder2", "falcon/Gear"}) {
        // Indexing the map creates a zero for a look that was not drawn, so a missing part fails
        // as 0 against 1.
        EXPECT_EQ(drawn[look], 1u) << look;
    }
    // Asked with count, which adds no entry; the loop above inserts only the looks it lists, so it
    // can't disturb this check.
    EXPECT_EQ(drawn.count("falcon/Propeller"), 0u) << "a jet has no propeller";
}

TEST(AircraftDrawList, AFlyingJetLeavesExhaustAndAParkedOneNone) {
    PlaySceneWorld world(1, 0, 1);
    ASSERT_TRUE(world.ready());
    // Counts the particles alive at the moment of the call, summed over every exhaust system in
    // the world, so the same lambda serves before and after the flight.
    auto exhaustParticles = [&world] {
        std::size_t n = 0;
        for (ParticleSystem* fx : world.engine.rendering().All<ParticleSystem>(DrawnAs::Particles)) {
            if (fx->kind == "exhaust") n += fx->particles().size();
        }
        return n;
    };
    world.RunSeconds(0.5);
    EXPECT_EQ(exhaustParticles(), 0u) << "standing on the runway";
    // Lifted 200 m so that the carried path runs clear of the runway it stood on.
    const Vec3 start = world.aircraft().transform().position() + Vec3(0, 200, 0);
    // Each position is worked out from start and not from the last one, so what the controller
    // moves within a frame doesn't add up. The last step, frame 29, lies 43.5 m ahead of start.
    for (int frame = 0; frame < 30; ++frame) {
        // Carried along at 90 m/s, whatever the controller would do.
        world.aircraft().transform().SetPosition(start + Vec3(0, 0, 1.5f * static_cast<float>(frame)));
        world.Frames(1);
    }
    EXPECT_GT(exhaustParticles(), 5u);
}

}  // namespace
}  // namespace sky
