/*
 * Writes the position relative to the camera's parent on every enable; an unset camera is skipped.
 */
#include "game/flight/SetCameraPositions.h"

namespace sky {

void SetCameraPositions::Reflect(ClassBuilder<SetCameraPositions>& c) {
    c.Field("camera", &SetCameraPositions::camera);
}

void SetCameraPositions::OnEnable() {
    if (camera) camera->transform().SetLocalPosition(cameraPosition);
}

}  // namespace sky
