#include "engine/render/Culling.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace sky {
namespace {

float Half(float x) { return 0.5f * std::fabs(x); }

// The places are laid out in metres round their origin (desktop/MeshBuilder.h); the
// margins hold what stands past the named size: a city's rooftops, a range's
// foothills, the puffs of a cloud, the pines on a terrain's hills.
Ball PlaceBall(const Mesh& m) {
    const Vec3 s = glm::abs(m.size);
    if (m.shape == "city") {
        const float top = s.y + 34.0f;
        return {{0.0f, top * 0.5f, 0.0f}, glm::length(Vec3(s.x * 0.5f + 14.0f, top * 0.5f, s.z * 0.5f + 14.0f))};
    }
    if (m.shape == "range") {
        return {{0.0f, s.y * 0.5f, 0.0f},
                glm::length(Vec3(s.x * 0.5f + 2.0f * s.y, s.y * 0.5f, 0.3f * s.z + 2.0f * s.y))};
    }
    if (m.shape == "clouds") {
        return {{0.0f, s.y, 0.0f}, glm::length(Vec3(s.x * 0.5f + 140.0f, 0.25f * s.y + 70.0f, s.z * 0.5f + 140.0f))};
    }
    if (m.shape == "forest") {
        return {{0.0f, s.y * 0.5f, 0.0f}, glm::length(Vec3(s.x * 0.5f, s.y * 0.5f + 20.0f, s.z * 0.5f))};
    }
    if (m.shape == "airport") {
        return {{130.0f, 18.0f, 0.0f}, glm::length(Vec3(80.0f, 20.0f, std::max(0.4f * s.z, 170.0f)))};
    }
    if (m.shape == "planet") {
        // Drawn far off behind everything else, past any draw distance: only the
        // view's sides may leave it out.
        return {{0.0f, 0.0f, 0.0f}, 1.0e7f};
    }
    // Any other shape fills its box, centred or standing on its base.
    return {{0.0f, 0.0f, 0.0f}, glm::length(s)};
}

}  // namespace

Ball MeshBall(const Mesh& m) {
    switch (m.kind) {
        case MeshKind::Box:
            return {{}, glm::length(m.size) * 0.5f};
        case MeshKind::Sphere:
            return {{}, std::fabs(m.radius)};
        case MeshKind::Cylinder:
            return {{}, std::hypot(m.radius, Half(m.height))};
        case MeshKind::Cone:
            return {{0.0f, m.height * 0.5f, 0.0f}, std::hypot(m.radius, Half(m.height))};
        case MeshKind::Capsule:
            return {{}, std::max(std::fabs(m.radius), Half(m.height))};
        case MeshKind::Torus:
            return {{}, std::fabs(m.radius) + std::fabs(m.tube)};
        case MeshKind::Plane:
            return {{}, std::hypot(Half(m.size.x), Half(m.size.z))};
        case MeshKind::Quad:
            return {{}, std::hypot(Half(m.size.x), Half(m.size.y))};
        case MeshKind::Terrain:
            return {{0.0f, m.size.y * 0.5f, 0.0f},
                    glm::length(Vec3(Half(m.size.x), std::fabs(m.size.y), Half(m.size.z)))};
        case MeshKind::Aircraft:
        case MeshKind::Part:  // a moving part lies on its model, whose ball holds it too
            // The models are at most 14 m long and 14 m across at scale 1.
            return {{}, 10.0f * std::max({std::fabs(m.size.x), std::fabs(m.size.y), std::fabs(m.size.z)})};
        case MeshKind::Shape:
            return PlaceBall(m);
    }
    return {{}, glm::length(m.size)};
}

Ball WorldBall(const Ball& local, const glm::mat4& model) {
    const float scale =
        std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    return {Vec3(model * glm::vec4(local.centre, 1.0f)), local.radius * scale};
}

ViewVolume::ViewVolume(const DrawView& view, float aspect, float screenHeight)
    : eye_(view.position),
      right_(view.rotation * Vec3(1.0f, 0.0f, 0.0f)),
      up_(view.rotation * Vec3(0.0f, 1.0f, 0.0f)),
      forward_(view.rotation * Vec3(0.0f, 0.0f, 1.0f)),
      near_(view.nearClip),
      far_(view.farClip) {
    const float halfY = glm::radians(std::clamp(view.fieldOfView, 5.0f, 170.0f)) * 0.5f;
    const float halfX = std::atan(std::tan(halfY) * std::max(aspect, 1e-3f));
    cosX_ = std::cos(halfX);
    sinX_ = std::sin(halfX);
    cosY_ = std::cos(halfY);
    sinY_ = std::sin(halfY);
    pixelsAtOne_ = std::max(screenHeight, 1.0f) / (2.0f * std::tan(halfY));
}

bool ViewVolume::Sees(const Ball& ball) const {
    const Vec3 d = ball.centre - eye_;
    const float x = glm::dot(d, right_), y = glm::dot(d, up_), z = glm::dot(d, forward_);
    const float r = ball.radius;
    if (z < near_ - r || z > far_ + r) return false;
    // Each side plane passes through the eye; its normal points out of the pyramid.
    if (std::fabs(x) * cosX_ - z * sinX_ > r) return false;
    if (std::fabs(y) * cosY_ - z * sinY_ > r) return false;
    // Too far to cover a pixel (a ball round the eye is always seen).
    const float distance = glm::length(d);
    return distance <= r || 2.0f * r * pixelsAtOne_ >= kSmallestPixels * distance;
}

}  // namespace sky
