#pragma once

#include <string_view>

#include "desktop/MeshBuilder.h"
#include "kits/aircraft/AircraftShapes.h"

namespace sky::desktop {

// An aircraft lofted from its row of the shape table: fuselage, canopy, wings with
// their dihedral, tail, engines, in its livery (the vertex tints; the material
// stays white). The moving parts are left out of the body and built on their own
// in their frames (aircraft::MovingPart), and so is the landing gear ("Gear", in
// the body's frame), which the arcade controller folds away in flight.
MeshData BuildAircraftBody(const aircraft::AircraftShape& shape);
// A moving part by its name, or the gear; an empty mesh for a part the model lacks.
MeshData BuildAircraftPart(const aircraft::AircraftShape& shape, std::string_view part);

}  // namespace sky::desktop
