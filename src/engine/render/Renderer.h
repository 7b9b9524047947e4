#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace sky {

// The procedural meshes the desktop can build. Sizes are in metres, in the object's
// local frame before its scale.
enum class MeshKind {
    Box,       // size: full extents
    Sphere,    // radius
    Cylinder,  // radius, height (along y)
    Cone,      // radius of the base, height (apex up)
    Capsule,   // radius, height (end to end)
    Torus,     // radius of the ring, tube (its thickness), in the xz plane: a ring to fly through
    Plane,     // size.x by size.z, facing up
    Quad,      // size.x by size.y, facing -z (billboards, screens)
    Terrain,   // size: width, highest point, depth; seed and detail pick the noise
    Aircraft,  // shape names the model ("jet", "prop", "biplane", "helicopter", ...); size scales it
    Shape,     // any other named model the desktop knows (a tree, a building, a balloon, ...)
    Part,      // shape "MODEL/PART": a moving part of an aircraft model (or its gear); size scales it
};

struct Mesh {
    MeshKind kind = MeshKind::Box;
    Vec3 size{1.0f};
    float radius = 0.5f;
    float height = 1.0f;
    float tube = 0.1f;
    int segments = 24;
    std::string shape;
    int seed = 0;
    float detail = 1.0f;  // terrain: noise frequency

    static Mesh Box(Vec3 size) { return Mesh{.kind = MeshKind::Box, .size = size}; }
    static Mesh Sphere(float radius) { return Mesh{.kind = MeshKind::Sphere, .radius = radius}; }
    static Mesh Cylinder(float radius, float height) {
        return Mesh{.kind = MeshKind::Cylinder, .radius = radius, .height = height};
    }
    static Mesh Cone(float radius, float height) {
        return Mesh{.kind = MeshKind::Cone, .radius = radius, .height = height};
    }
    static Mesh Capsule(float radius, float height) {
        return Mesh{.kind = MeshKind::Capsule, .radius = radius, .height = height};
    }
    static Mesh Torus(float radius, float tube) {
        return Mesh{.kind = MeshKind::Torus, .radius = radius, .tube = tube};
    }
    static Mesh Plane(float width, float depth) { return Mesh{.kind = MeshKind::Plane, .size = {width, 0.0f, depth}}; }
    static Mesh Terrain(Vec3 size, int seed, float detail = 1.0f) {
        return Mesh{.kind = MeshKind::Terrain, .size = size, .seed = seed, .detail = detail};
    }
    static Mesh Aircraft(std::string shape, float scale = 1.0f) {
        return Mesh{.kind = MeshKind::Aircraft, .size = Vec3(scale), .shape = std::move(shape)};
    }
    static Mesh AircraftPart(const std::string& model, const std::string& part, float scale = 1.0f) {
        return Mesh{.kind = MeshKind::Part, .size = Vec3(scale), .shape = model + "/" + part};
    }
    static Mesh Named(std::string shape, Vec3 size = Vec3(1.0f)) {
        return Mesh{.kind = MeshKind::Shape, .size = size, .shape = std::move(shape)};
    }
};

// How a surface looks. The game changes some of it while playing (the water's
// texture offset moves every physics step), so it is plain data the desktop reads
// each frame.
struct Material {
    std::string name;
    Color color = kWhite;
    Color emission = kBlack;
    float emissionStrength = 0.0f;
    std::string texture;  // a procedural texture the desktop knows ("water", "grass", "runway", ...)
    Vec2 textureOffset{0.0f};
    Vec2 textureScale{1.0f};
    bool transparent = false;  // blends by color.a
    bool unlit = false;
};

// Draws its mesh with its material at its object's transform while it is live.
class Renderer : public Component {
    SKY_COMPONENT(Renderer)
public:
    Renderer() { SetDrawnAs(DrawnAs::Renderer); }
    static void Reflect(ClassBuilder<Renderer>& c);

    Mesh mesh;
    Material material;
    bool castShadows = true;
};

}  // namespace sky
