#pragma once

#include <string_view>

#include "desktop/MeshBuilder.h"

namespace sky::desktop {

// The pieces of a harbour and a city's streets, laid out in metres over their
// mesh's size (not scaled afterwards). Each is one look, so a harbour's boats or
// cranes draw as one batch however many stand there.
//
// | name       | looks like                                            | size                    |
// | ---------- | ----------------------------------------------------- | ----------------------- |
// | quay       | a concrete wharf with a kerb and bollards on its sea edge (+z) | full extents, base at 0 |
// | pier       | a plank deck on piles running out to sea along +z     | full extents, base at 0 |
// | boat       | a moored motor boat: hull, cabin, mast, bow along +z  | full extents, base at 0 |
// | crane      | a harbour gantry crane, its boom reaching out over +z | full extents, base at 0 |
// | containers | a stack of shipping containers of many colours        | full extents, base at 0 |
// | lighthouse | a striped tower with a lantern                        | full extents, base at 0 |
// | breakwater | a concrete wall out to sea along z, blocks on its flanks | full extents, base at 0 |
//
// Returns false for any other name.
bool BuildPlacePiece(const Mesh& mesh, MeshData& out);
bool IsPlacePiece(std::string_view name);

}  // namespace sky::desktop
