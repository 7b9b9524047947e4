#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace sky {

enum class CameraClear { Sky, SolidColor, DepthOnly };

// A view of the scene. The desktop draws every live camera, lowest depth first, each
// into its viewport (fractions of the window).
class Camera : public Component {
    SKY_COMPONENT(Camera)
public:
    Camera() { SetDrawnAs(DrawnAs::Camera); }
    static void Reflect(ClassBuilder<Camera>& c);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    CameraClear clear = CameraClear::Sky;
    Color background = Color::Hex(0x314D79FF);
    float depth = 0.0f;
    Vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height

    // The first made live camera on an object tagged "MainCamera".
    static Camera* Main(const Engine& engine);
    // Every live camera, by depth (creation order between equal depths).
    static std::vector<Camera*> LiveByDepth(const Engine& engine);
};

}  // namespace sky
