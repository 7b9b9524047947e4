#pragma once

#include <string>

#include "engine/audio/StandardClips.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/LevelTestWorld.h"

namespace sky::test {

// The level test scene plus a stand-in aircraft: a gravity-free rigid body with a
// box, flown through the level's triggers by its velocity.
class FlightObjectsWorld : public LevelTestWorld {
public:
    GameObject* aircraft = nullptr;
    Rigidbody* body = nullptr;

    FlightObjectsWorld() { clips::RegisterStandardClips(engine.audio()); }

    GameObject& MakeAircraft(const std::string& name = "Aircraft", Vec3 at = Vec3(0.0f)) {
        GameObject& plane = Create(name);
        plane.SetTag("Player");
        plane.transform().SetPosition(at);
        body = &plane.AddComponent<Rigidbody>();
        body->useGravity = false;
        plane.AddComponent<BoxCollider>().size = Vec3(4.0f);
        aircraft = &plane;
        return plane;
    }

    // A trigger box with a tag, under the scene root.
    GameObject& MakeTrigger(const std::string& name, const std::string& tag, Vec3 at, Vec3 size = Vec3(20.0f)) {
        GameObject& object = Create(name);
        object.SetTag(tag);
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        return object;
    }

    // Flies along +z from where the aircraft is, for `seconds` of game time.
    void Fly(float speed, double seconds) {
        body->SetVelocity({0.0f, 0.0f, speed});
        RunSeconds(seconds);
    }
    // Puts the aircraft back at `at`, still, without crossing anything in between.
    void Teleport(Vec3 at) {
        body->SetVelocity(Vec3(0.0f));
        aircraft->transform().SetPosition(at);
        Frames(2);
    }
};

}  // namespace sky::test
