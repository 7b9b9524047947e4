#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace sky::desktop {

// Draws one frame's draw list with OpenGL: the view, its sky, the batches (one
// instanced draw call per look), the particles and the rain. It reads nothing but
// the list and simulates nothing. Needs a current GL context; the engine's
// left-handed frame becomes OpenGL's right-handed one here (z flips) and nowhere else.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and looks up their uniforms once; false with the message
    // when the context cannot.
    [[nodiscard]] bool Init(std::string& error);
    // Draws one more program once off screen, so no first use in play stalls on
    // the driver's compiler; false once every one has been drawn. A program a
    // call keeps each frame short: call it once a frame from the first on, with
    // the window's drawable size, after the swap (it leaves the back buffer cleared).
    bool WarmNext(int width, int height);
    // Why a program could not be made faster for its look (it still draws); empty when all could.
    const std::string& warmError() const { return warmError_; }

    // Builds the meshes ahead of their first draw (a level's scenery switched on
    // later in the scene), so no frame of play waits for them. Called once per
    // built scene with all of its meshes: every other mesh is released.
    void Prepare(const std::vector<Mesh>& meshes);

    // Into the window's framebuffer of that size; the world at the render scale.
    void Draw(const DrawList& list, int width, int height);

    // The share of the window's width and height the 3D world is drawn at (0.5..1).
    float renderScale() const { return renderScale_; }
    void SetRenderScale(float scale) { renderScale_ = scale < 0.5f ? 0.5f : scale > 1.0f ? 1.0f : scale; }

    // Of the last Draw, for the developer overlay and the frame log.
    std::size_t trianglesDrawn() const { return triangles_; }
    std::size_t particlesDrawn() const { return particles_; }
    std::size_t drawCalls() const { return drawCalls_; }
    bool drewWorld() const { return drewWorld_; }

private:
    void DrawWorld(const DrawList& list, int width, int height, unsigned target);
    void WarmTargets(const DrawList& list, int width, int height, bool copy);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    float renderScale_ = 1.0f;
    std::size_t warmed_ = 0;  // programs drawn once so far
    std::string warmError_;
    std::size_t triangles_ = 0;
    std::size_t particles_ = 0;
    std::size_t drawCalls_ = 0;
    bool drewWorld_ = false;
};

}  // namespace sky::desktop
