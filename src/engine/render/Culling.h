#pragma once

#include <glm/mat4x4.hpp>

#include "engine/base/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace sky {

// A ball that holds a mesh: its centre and radius.
struct Ball {
    Vec3 centre{0.0f};
    float radius = 0.0f;
};

// The ball round what a mesh description builds, in the object's frame before its
// transform (sizes as engine/render/Renderer.h gives them). Generous rather than
// tight: a ball too small would drop a shape still on screen.
Ball MeshBall(const Mesh& mesh);

// The same ball after the object's transform (its largest scale for the radius).
Ball WorldBall(const Ball& local, const glm::mat4& model);

// What a view can see: its pyramid from the near to the far plane, and how many
// pixels a metre spans at a metre's distance, so a ball too small to cover a
// pixel can be left out.
class ViewVolume {
public:
    // `aspect`: the drawn area's width over its height; `screenHeight`: its pixels.
    ViewVolume(const DrawView& view, float aspect, float screenHeight);

    // Some of the ball may show: inside the pyramid and at least `kSmallestPixels` across.
    bool Sees(const Ball& ball) const;

    // A ball smaller than this many pixels across is not drawn.
    static constexpr float kSmallestPixels = 1.0f;

private:
    Vec3 eye_{0.0f};
    Vec3 right_{1.0f, 0.0f, 0.0f};
    Vec3 up_{0.0f, 1.0f, 0.0f};
    Vec3 forward_{0.0f, 0.0f, 1.0f};
    float near_ = 0.3f;
    float far_ = 1000.0f;
    // The side planes' normals in the view's frame: (cos, sin) of each half angle.
    float cosX_ = 1.0f, sinX_ = 0.0f, cosY_ = 1.0f, sinY_ = 0.0f;
    float pixelsAtOne_ = 1.0f;  // pixels a metre covers one metre ahead
};

}  // namespace sky
