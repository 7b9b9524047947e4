/*
 * Registers the camera's fields by name and picks among the cameras that the engine's rendering
 * side hands over, asking afresh on each call, so nothing is cached here.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Rendering.h"

namespace sky {

void Camera::Reflect(ClassBuilder<Camera>& c) {
    c.Field("fieldOfView", &Camera::fieldOfView);
    c.Field("nearClip", &Camera::nearClip);
    c.Field("farClip", &Camera::farClip);
    c.Field("depth", &Camera::depth);
    c.Field("clear", &Camera::clear);
}

Camera* Camera::Main(const Engine& engine) {
    Camera* found = nullptr;
    for (Camera* c : engine.rendering().All<Camera>(DrawnAs::Camera)) {
        if (!c->gameObject().CompareTag("MainCamera")) continue;
        // The lowest creation order wins, whatever order the list comes in; with no tagged camera
        // the result stays null.
        if (!found || c->gameObject().creationOrder() < found->gameObject().creationOrder()) found = c;
    }
    return found;
}

std::vector<Camera*> Camera::LiveByDepth(const Engine& engine) { return engine.rendering().Cameras(); }

}  // namespace sky
