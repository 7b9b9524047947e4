#pragma once

#include "kits/drawing/LinePicture.h"

namespace sky::drawing {

// The colouring book: fifteen aircraft pages. The level selection's fourteen
// picture buttons open pages 0..13; page 14 (the balloon) waits for a stored index.
inline constexpr int kPictureCount = 15;

// The page of that index; an index outside the book gives page 0.
const LinePicture& AircraftPicture(int index);

}  // namespace sky::drawing
