/*
 * Turns the name of an entering object into a row of a fixed table and writes that row's slow or
 * fast values into the PlaneController of the GameManager's active player. The name only picks the
 * row; the aircraft changed is the active one.
 */
#include "game/flight/SpeedZone.h"

#include <array>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flight/PlaneController.h"
#include "game/level/GameManager.h"

namespace sky::flight {

namespace {

struct Row {
    std::string_view name;
    SpeedTuning low;
    SpeedTuning up;
};

// Each row holds a name, then the slow and the fast pair of move speed and turn rate. Names are
// matched exactly, so the spelling here must equal the object's name.
constexpr std::array<Row, 3> kTable{{
    {"A380", {3500.0f, 0.3f}, {4500.0f, 0.4f}},
    {"Boing", {4500.0f, 0.4f}, {5500.0f, 0.6f}},
    {"Lufthunsa", {5000.0f, 0.6f}, {7000.0f, 0.8f}},
}};

// The result points into the constant table, so it stays valid; null means an unknown name.
const Row* Find(std::string_view name) {
    for (const Row& row : kTable) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

}  // namespace

std::optional<SpeedTuning> SpeedLowFor(std::string_view aircraft) {
    const Row* row = Find(aircraft);
    return row ? std::optional(row->low) : std::nullopt;
}

std::optional<SpeedTuning> SpeedUpFor(std::string_view aircraft) {
    const Row* row = Find(aircraft);
    return row ? std::optional(row->up) : std::nullopt;
}

bool ApplySpeedZone(const Collider& entering, bool faster) {
    // The name the zones know is on the collider that enters (an airliner's hull) or
    // on the aircraft it belongs to.
    std::string name = entering.gameObject().name();
    // The collider's own name wins if the table has it; otherwise a part under a body named A380
    // is looked up as A380.
    if (!Find(name)) {
        if (const Rigidbody* body = entering.attachedRigidbody()) name = body->gameObject().name();
    }
    const std::optional<SpeedTuning> tuning = faster ? SpeedUpFor(name) : SpeedLowFor(name);
    const GameManager* gm = GameManager::instance.Get();
    // Every check comes before the first write, so a false result leaves the controller untouched.
    if (!tuning || !gm || !gm->activePlayer) return false;
    auto* controller = gm->activePlayer->GetComponent<PlaneController>();
    if (!controller) return false;
    controller->moveSpeed = tuning->moveSpeed;
    controller->rotationSpeedH = tuning->turnRate;
    controller->rotationSpeedV = tuning->turnRate;
    return true;
}

}  // namespace sky::flight
