// Ray casts against a level-sized field of static colliders, the altimeter's and
// the ground probe's cost per frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// 1,000 static colliders on a 40 x 25 grid 10 m apart, mixed shapes and heights,
// then a few steps so the broadphase has settled as it would in play.
std::unique_ptr<sky::PhysicsWorld> MakeLevel() {
    auto world = std::make_unique<sky::PhysicsWorld>();
    for (int i = 0; i < 1000; ++i) {
        const float x = static_cast<float>(i % 40) * 10.0f;
        const float z = static_cast<float>(i / 40) * 10.0f;
        sky::BodyDesc desc;
        desc.position = {x, static_cast<float>(i % 7), z};
        switch (i % 3) {
            case 0:
                desc.shapes = {sky::ShapeDesc::Box({2.0f, 1.0f + static_cast<float>(i % 5), 2.0f})};
                break;
            case 1:
                desc.shapes = {sky::ShapeDesc::Sphere(1.5f)};
                break;
            default:
                desc.shapes = {sky::ShapeDesc::Capsule(1.0f, 4.0f)};
                break;
        }
        desc.layer = static_cast<std::uint32_t>(i % 4);
        desc.userData = static_cast<std::uint64_t>(i);
        world->CreateBody(desc);
    }
    for (int i = 0; i < 5; ++i) world->Step(0.02f);
    return world;
}

// Straight down onto a collider, unlimited length, default mask.
void BM_RaycastDownHit(benchmark::State& state) {
    const auto world = MakeLevel();
    int i = 0;
    for (auto _ : state) {
        const float x = static_cast<float>(i % 40) * 10.0f;
        const float z = static_cast<float>((i / 40) % 25) * 10.0f;
        auto hit = world->Raycast({x, 500.0f, z}, {0.0f, -1.0f, 0.0f});
        benchmark::DoNotOptimize(hit);
        ++i;
    }
}
BENCHMARK(BM_RaycastDownHit);

// Straight down between colliders: no hit, the cost of culling alone.
void BM_RaycastDownMiss(benchmark::State& state) {
    const auto world = MakeLevel();
    int i = 0;
    for (auto _ : state) {
        const float x = static_cast<float>(i % 40) * 10.0f + 5.0f;
        const float z = static_cast<float>((i / 40) % 25) * 10.0f + 5.0f;
        auto hit = world->Raycast({x, 500.0f, z}, {0.0f, -1.0f, 0.0f});
        benchmark::DoNotOptimize(hit);
        ++i;
    }
}
BENCHMARK(BM_RaycastDownMiss);

// A long horizontal ray along a row of colliders: the nearest of many candidates.
void BM_RaycastAlongRow(benchmark::State& state) {
    const auto world = MakeLevel();
    int i = 0;
    for (auto _ : state) {
        const float z = static_cast<float>(i % 25) * 10.0f;
        auto hit = world->Raycast({-20.0f, 3.0f, z}, {1.0f, 0.0f, 0.0f}, 1000.0f, sky::kAllLayers);
        benchmark::DoNotOptimize(hit);
        ++i;
    }
}
BENCHMARK(BM_RaycastAlongRow);

// A step of the same level with one falling body: statics must cost next to nothing.
void BM_StepStaticLevel(benchmark::State& state) {
    const auto world = MakeLevel();
    world->CreateBody({.type = sky::BodyType::Dynamic,
                       .position = {5.0f, 1000.0f, 5.0f},
                       .shapes = {sky::ShapeDesc::Sphere(0.5f)},
                       .useGravity = false});
    for (auto _ : state) {
        world->Step(0.02f);
        benchmark::DoNotOptimize(world->TakeEvents());
    }
}
BENCHMARK(BM_StepStaticLevel);

// The same level built from collider components, and one aircraft-like rigidbody:
// a step of the physics service, so the difference to BM_StepStaticLevel is what
// looking over 1,000 unmoved colliders for changes costs.
void BM_ServiceStepStaticLevel(benchmark::State& state) {
    sky::Engine engine;
    engine.log().SetEcho(false, false);
    engine.Construct([&] {
        for (int i = 0; i < 1000; ++i) {
            sky::GameObject& prop = engine.CreateObject("Prop");
            prop.transform().SetPosition(
                {static_cast<float>(i % 40) * 10.0f, static_cast<float>(i % 7), static_cast<float>(i / 40) * 10.0f});
            prop.SetLayer(i % 4);
            switch (i % 3) {
                case 0:
                    prop.AddComponent<sky::BoxCollider>().size = {4.0f, 2.0f + static_cast<float>(i % 5) * 2.0f, 4.0f};
                    break;
                case 1:
                    prop.AddComponent<sky::SphereCollider>().radius = 1.5f;
                    break;
                default: {
                    auto& capsule = prop.AddComponent<sky::CapsuleCollider>();
                    capsule.radius = 1.0f;
                    capsule.height = 4.0f;
                    break;
                }
            }
        }
        sky::GameObject& plane = engine.CreateObject("Plane");
        plane.transform().SetPosition({5.0f, 1000.0f, 5.0f});
        plane.AddComponent<sky::SphereCollider>();
        plane.AddComponent<sky::Rigidbody>().useGravity = false;
    });
    sky::Physics& physics = engine.physics();
    for (int i = 0; i < 5; ++i) physics.Step(0.02);
    for (auto _ : state) physics.Step(0.02);
}
BENCHMARK(BM_ServiceStepStaticLevel);

}  // namespace
