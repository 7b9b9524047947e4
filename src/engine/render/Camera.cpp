#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"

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
    engine.VisitComponents([&](Component& c) {
        if (found || !c.IsLive() || !c.gameObject().CompareTag("MainCamera")) return;
        found = dynamic_cast<Camera*>(&c);
    });
    return found;
}

std::vector<Camera*> Camera::LiveByDepth(const Engine& engine) {
    std::vector<Camera*> cameras = engine.FindObjectsOfType<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace sky
