#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"

namespace sky {
class Engine;
}

namespace sky::desktop {

// Draws the 3D world of a running engine with OpenGL: the view of the live camera
// with the highest depth, its sky, every live Renderer, the particle effects and the
// weather. Needs a current GL context; the engine's left-handed frame becomes
// OpenGL's right-handed one here (z flips) and nowhere else.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders; false with the message when the context cannot.
    [[nodiscard]] bool Init(std::string& error);

    // `gameDt` and `realDt` advance the effects (particles, rain, lightning); a
    // redraw of the same frame (for a screenshot) passes 0 for both.
    void Draw(Engine& engine, int width, int height, float gameDt, float realDt);

    // Triangles of the last Draw (meshes only), for the developer overlay.
    std::size_t trianglesDrawn() const { return triangles_; }
    std::size_t particlesDrawn() const { return particles_; }
    std::size_t drawCalls() const { return drawCalls_; }
    bool drewWorld() const { return drewWorld_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::size_t triangles_ = 0;
    std::size_t particles_ = 0;
    std::size_t drawCalls_ = 0;
    bool drewWorld_ = false;
};

}  // namespace sky::desktop
