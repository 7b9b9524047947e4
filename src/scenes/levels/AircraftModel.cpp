/*
 * Dresses an aircraft body with its moving parts, landing gear and engine exhausts, taking the
 * geometry from a shape table by model name. Parts and exhausts become child objects whose offsets
 * are multiplied by the same scale as the meshes, so they stay in place on the body at any size.
 * The caller gets back references to the hinged surfaces and the rotors, to be driven from
 * elsewhere. None of the functions uses another's result.
 */
#include "scenes/levels/AircraftModel.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/flight/EngineExhaust.h"
#include "game/flight/wingsrotator.h"
#include "kits/aircraft/AircraftShapes.h"

namespace sky::levels {
namespace {

using aircraft::PartKind;

// Degrees a second about the part's axis.
float SpinOf(PartKind kind) {
    // The caller multiplies this by the part's axis, so with a unit axis 1800 means five turns a
    // second. The zero covers the hinged surfaces, which do not spin.
    switch (kind) {
        case PartKind::Propeller:
            return 1500.0f;
        case PartKind::Rotor:
            return 620.0f;
        case PartKind::TailRotor:
            return 1800.0f;
        default:
            return 0.0f;
    }
}

// The blur a spinning propeller leaves in the eye: a faint disc across its sweep.
void AddBlur(Engine& e, GameObject& rotor, PartKind kind, float radius) {
    GameObject& disc = e.CreateObject("Blur", &rotor.transform());
    // The cylinder stands along y; a propeller's disc faces along z, a tail rotor's along x.
    if (kind == PartKind::Propeller) disc.transform().SetLocalEulerAngles({90, 0, 0});
    if (kind == PartKind::TailRotor) disc.transform().SetLocalEulerAngles({0, 0, 90});
    auto& look = disc.AddComponent<Renderer>();
    // The radius arrives already scaled. The disc is a child of the spinning part, so it needs no
    // offset of its own.
    look.mesh = Mesh::Cylinder(radius, 0.01f);
    look.mesh.segments = 20;
    look.material.color = Color{0.16f, 0.16f, 0.18f, kind == PartKind::Rotor ? 0.09f : 0.2f};
    look.material.transparent = true;
    look.castShadows = false;
}

}  // namespace

AircraftParts AddAircraftParts(Engine& e, GameObject& body, const std::string& model, float scale, bool spin,
                               Color tint) {
    AircraftParts out;
    const aircraft::AircraftShape* shape = aircraft::FindAircraftShape(model);
    // An unknown model yields unset references and an empty rotor list, so callers must test a
    // reference before using it.
    if (!shape) return out;
    for (const aircraft::MovingPart& part : aircraft::MovingParts(*shape)) {
        const std::string name(part.name);
        GameObject& child = e.CreateObject(name, &body.transform());
        child.transform().SetLocalPosition(part.pivot * scale);
        child.transform().SetLocalRotation(part.rotation);
        auto& look = child.AddComponent<Renderer>();
        look.mesh = Mesh::AircraftPart(model, name, scale);
        look.material.color = tint;
        switch (part.kind) {
            case PartKind::Propeller:
            case PartKind::Rotor:
            case PartKind::TailRotor:
                out.rotors.push_back(child);
                // Leaves the switch, not the loop: a still rotor is already listed in out.rotors
                // but gets neither the spin component nor the blur.
                if (!spin) break;
                child.AddComponent<wingsrotator>().rotationVector = part.axis * SpinOf(part.kind);
                AddBlur(e, child, part.kind, aircraft::RotorRadius(*shape, part.kind) * scale);
                break;
            case PartKind::AileronLeft:
                out.aileronLeft = child;
                break;
            case PartKind::AileronRight:
                out.aileronRight = child;
                break;
            case PartKind::Elevator:
                out.elevator = child;
                break;
            case PartKind::Rudder:
                (out.rudder ? out.rudder2 : out.rudder) = child;
                break;
        }
    }
    return out;
}

void AddGearLook(GameObject& holder, const std::string& model, float scale) {
    auto& look = holder.AddComponent<Renderer>();
    // The look goes on the holder itself rather than on a new child, with no pivot applied, so the
    // holder's own transform decides where the gear sits.
    look.mesh = Mesh::AircraftPart(model, "Gear", scale);
    look.castShadows = false;
}

void AddExhausts(Engine& e, GameObject& body, const std::string& model, float scale) {
    const aircraft::AircraftShape* shape = aircraft::FindAircraftShape(model);
    if (!shape) return;
    int n = 0;
    for (const aircraft::Exhaust& at : aircraft::Exhausts(*shape)) {
        GameObject& holder = e.CreateObject("Exhaust" + std::to_string(n++), &body.transform());
        holder.transform().SetLocalPosition(at.position * scale);
        auto& fx = holder.AddComponent<ParticleSystem>();
        fx.kind = "exhaust";
        fx.emissionRate = 0.0f;  // the exhaust component opens it at speed
        fx.maxParticles = 120;
        // Jets leave a pale shimmer of hot gas, piston engines a thin grey smoke.
        fx.color = at.jet ? Color{1.0f, 0.9f, 0.78f, 0.15f} : Color{0.5f, 0.5f, 0.53f, 0.12f};
        // A jet particle covers about 14 * 0.55 = 7.7 units in its life, a piston one 4 * 0.8 =
        // 3.2. Of lifetime, size and speed only the size follows the model's scale.
        fx.startLifetime = at.jet ? 0.55f : 0.8f;
        fx.startSize = (at.jet ? 1.1f : 0.5f) * scale;
        fx.startSpeed = at.jet ? 14.0f : 4.0f;
        auto& exhaust = holder.AddComponent<EngineExhaust>();
        // At these full rates the live particles settle near rate times lifetime, 70 * 0.55 = 38.5
        // or 30 * 0.8 = 24, well under the cap of 120.
        exhaust.fullRate = at.jet ? 70.0f : 30.0f;
    }
}

}  // namespace sky::levels
