#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"

namespace sky::levels {

// The moving parts of an aircraft model, as child objects of its body.
struct AircraftParts {
    Ref<GameObject> aileronLeft, aileronRight, elevator, rudder, rudder2;
    std::vector<Ref<GameObject>> rotors;  // propellers and rotors
};

// Puts the moving parts of `model` (a row of the aircraft shape table) under
// `body`, each at its hinge or hub and drawn as its own look (tinted as the body
// is); with `spin` the propellers and rotors turn. A model the table lacks gets no parts.
AircraftParts AddAircraftParts(Engine& e, GameObject& body, const std::string& model, float scale, bool spin,
                               Color tint = kWhite);
// The landing gear's look on `holder` (the body's frame).
void AddGearLook(GameObject& holder, const std::string& model, float scale);
// Exhaust effects at the model's nozzles or stacks, under `body`, that show at speed.
void AddExhausts(Engine& e, GameObject& body, const std::string& model, float scale);

}  // namespace sky::levels
