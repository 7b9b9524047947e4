#include "kits/racing/RaceCar.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "engine/physics/Physics.h"
#include "kits/racing/RacePlayer.h"
#include "kits/racing/RaceRules.h"

namespace sky {

namespace {

// Where the wheels hang under the chassis, in its frame (x right, z forward).
// clang-format off
constexpr WheelDesc kWheels[] = {
    {{-0.82f, 0.35f,  1.35f}, 0.36f, true,  true},
    {{ 0.82f, 0.35f,  1.35f}, 0.36f, true,  true},
    {{-0.82f, 0.35f, -1.30f}, 0.36f, false, true},
    {{ 0.82f, 0.35f, -1.30f}, 0.36f, false, true},
};
// clang-format on

VehicleDesc CarDesc() {
    VehicleDesc desc;
    desc.wheels.assign(std::begin(kWheels), std::end(kWheels));
    desc.suspensionRestLength = 0.3f;
    desc.suspensionStiffness = 30.0f;
    desc.dampingCompression = 3.0f;
    desc.dampingRelaxation = 4.5f;
    // Grip a sideways push can overcome: the car slides across lanes under the
    // steering, and the tyres bring the slide to rest once it is let go.
    desc.frictionSlip = 1.5f;
    desc.rollInfluence = 0.05f;
    return desc;
}

}  // namespace

void RaceCar::Reflect(ClassBuilder<RaceCar>& c) {
    c.Field("engineForce", &RaceCar::engineForce);
    c.Field("brakeForce", &RaceCar::brakeForce);
    c.Field("braking", &RaceCar::braking);
    c.Field("engineOn", &RaceCar::engineOn);
    c.Field("targetKmh", &RaceCar::targetKmh);
    c.Action("SetBraking", &RaceCar::SetBraking);
}

void RaceCar::Start() {
    if (!chassis) chassis = gameObject().GetComponent<Rigidbody>();
    if (!player) player = gameObject().GetComponent<RacePlayer>();
}

// The vehicle rides on the rigidbody's body, which is new each time the
// rigidbody comes back; a vehicle on an old one is replaced.
bool RaceCar::EnsureVehicle() {
    if (!chassis || !chassis->IsLive()) return false;
    PhysicsWorld& world = engine().physics().world();
    const BodyId body = chassis->bodyId();
    if (body.IsNull()) return false;
    if (world.IsValid(vehicle_) && builtOn_ == body) return true;
    world.DestroyVehicle(vehicle_);
    vehicle_ = world.CreateVehicle(body, CarDesc());
    builtOn_ = body;
    assert(!world.IsValid(vehicle_) || world.WheelCount(vehicle_) == static_cast<int>(std::size(kWheels)));
    return world.IsValid(vehicle_);
}

void RaceCar::FixedUpdate() {
    if (!EnsureVehicle()) return;
    const float distanceKm = player ? player->currentDistance : 0.0f;
    const racing::ModeRules& rules =
        racing::kModeRules[static_cast<std::size_t>(player ? player->mode : racing::RaceMode::OneWay)];
    targetKmh = std::min(rules.maxKmh, rules.cruiseKmh + rules.cruiseGainPerKm * distanceKm);
    const float speed = chassis->velocity().z;
    float force = 0.0f;
    float brake = 0.0f;
    if (!engineOn) {
        brake = brakeForce;
    } else if (braking) {
        brake = brakeForce;
    } else {
        force = std::clamp((targetKmh / racing::kKmh - speed) * speedGain, 0.0f, engineForce);
    }
    engine().physics().world().SetVehicleControls(vehicle_, force, brake, 0.0f);
}

void RaceCar::Update() {
    if (bodyModel && player) bodyModel->transform().SetLocalEulerAngles({0.0f, 0.0f, player->tiltAngle});
    PhysicsWorld& world = engine().physics().world();
    if (!world.IsValid(vehicle_)) return;
    const int count = std::min(world.WheelCount(vehicle_), static_cast<int>(wheels.size()));
    // The wheel models are cylinders standing on y: turned onto the axle.
    const Quat onAxle = EulerToQuat({0.0f, 0.0f, 90.0f});
    for (int i = 0; i < count; ++i) {
        const Ref<GameObject>& wheel = wheels[static_cast<std::size_t>(i)];
        if (!wheel) continue;
        const WheelState state = world.GetWheel(vehicle_, i);
        wheel->transform().SetPositionAndRotation(state.position, state.rotation * onAxle);
    }
}

void RaceCar::OnDestroy() { engine().physics().world().DestroyVehicle(vehicle_); }

}  // namespace sky
