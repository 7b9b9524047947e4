#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace sky::test {

// Records each contact callback as "label:Callback:otherObject", so a test compares
// the whole sequence, and keeps the collisions it was handed.
class ContactLog : public Component {
    SKY_COMPONENT(ContactLog)
public:
    static void Reflect(ClassBuilder<ContactLog>&) {}

    std::vector<std::string>* out = nullptr;
    std::string label;
    std::vector<Collision> collisions;
    std::function<void(Collider&)> onTriggerEnter;

    void OnTriggerEnter(Collider& other) override {
        Note("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        collisions.push_back(collision);
        Note("CollisionEnter", *collision.collider);
    }

private:
    void Note(const std::string& what, const Collider& other) {
        if (out) out->push_back(label + ":" + what + ":" + other.gameObject().name());
    }
};

using Seq = std::vector<std::string>;

// A TestWorld stepped in frames of one fixed step each.
class PhysicsFixture : public ::testing::Test {
public:
    static constexpr double kStep = 0.02;

    void Steps(int n) { world.Frames(n, kStep); }
    Physics& physics() { return world.engine.physics(); }
    std::size_t BodyCount() { return physics().world().BodyCount(); }

    GameObject& Create(const std::string& name, Vec3 position = Vec3(0.0f), Transform* parent = nullptr) {
        GameObject& o = world.Create(name, parent);
        o.transform().SetPosition(position);
        return o;
    }

    // A box with no rigidbody: static, or a static trigger.
    BoxCollider& Box(GameObject& o, Vec3 size, bool trigger = false) {
        BoxCollider* box = nullptr;
        world.engine.Construct([&] {
            box = &o.AddComponent<BoxCollider>();
            box->size = size;
            box->isTrigger = trigger;
        });
        return *box;
    }

    ContactLog& Log(GameObject& o, const std::string& label) {
        auto& log = o.AddComponent<ContactLog>();
        log.label = label;
        log.out = &seq;
        return log;
    }

    Seq seq;  // outlives the world, whose teardown may still record
    TestWorld world;
};

}  // namespace sky::test
