#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Handles.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Environment.h"
#include "engine/render/Renderer.h"
#include "engine/render/TimeOfDay.h"

namespace sky {

// What one frame of the 3D world draws, as plain data: the front end draws exactly
// this and reads nothing else of the scene; headless tests compare it. Positions and
// matrices are in the engine's world frame (left-handed); the front end converts.

struct DrawView {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    CameraClear clear = CameraClear::Sky;
    Color background = kBlack;
    Vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
};

struct DrawSun {
    Vec3 direction{-0.3f, -0.8f, 0.5f};  // the way the light travels, unit length
    Color color = kWhite;                // already times its intensity
    bool fromLight = false;              // false: the sky's own light (no live directional light)
};

// Every object of one look: one mesh, one material, drawn once per transform. Scenery
// of a kind (trees, buildings, crash posts) becomes one batch, so draw calls follow
// the kinds of objects, not their number.
struct DrawBatch {
    Mesh mesh;
    Material material;
    std::vector<glm::mat4> models;
    std::vector<ObjectId> objects;  // whose renderer each model is, in the same order
};

struct DrawPoint {
    Vec3 position{0.0f};
    Vec4 color{1.0f};
    float size = 1.0f;  // metres across
};

struct DrawList {
    bool world = false;  // false: no live camera, only the UI is drawn
    DrawView view;
    DrawSun sun;
    SkyMaterial sky;  // the named look already applied (night's stars, the storm's cover)
    TimeOfDay timeOfDay = TimeOfDay::Day;
    Color glow = kBlack;   // the sky round the sun (a sunset's band)
    float sunDisc = 1.0f;  // how bright the sun's (or moon's) disc and halo are, 0: hidden
    bool moon = false;
    Color ambient = kGrey;
    bool fog = false;
    Color fogColor = kGrey;  // the sky's horizon, so far things fade into the sky behind them
    float fogDensity = 0.0f;
    float flash = 0.0f;                  // lightning, 0..1
    double time = 0.0;                   // unscaled seconds: waves and shimmer move on it
    std::vector<DrawBatch> opaque;       // by first appearance of each look
    std::vector<DrawBatch> transparent;  // one model each, far to near
    std::vector<DrawPoint> particles;
    std::vector<DrawPoint> streaks;  // rain: pairs of line ends
    // Looking near an unblocked sun: its halo and the flare's ghosts, added onto the
    // frame over everything (positions a few metres out along their directions).
    std::vector<DrawPoint> glare;
    std::size_t culled = 0;  // renderers left out: outside the view or under a pixel
};

}  // namespace sky
