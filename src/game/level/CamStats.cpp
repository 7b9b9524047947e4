/*
 * Holds camera numbers only; GameManager reads distance and height when it places the camera
 * behind a plane.
 */
#include "game/level/CamStats.h"

namespace sky {

void CamStats::Reflect(ClassBuilder<CamStats>& c) {
    c.Field("distance", &CamStats::distance);
    c.Field("height", &CamStats::height);
    c.Field("rotationDamping", &CamStats::rotationDamping);
    c.Field("heightDamping", &CamStats::heightDamping);
}

}  // namespace sky
