#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/DrawList.h"

namespace sky {

class Engine;
class Component;
class Camera;
class Canvas;
class Environment;
class Light;
class ParticleSystem;
class Renderer;
class ScreenWidget;
class ViewVolume;

// The looks of the running scene. Keeps the typed lists of live renderers, lights,
// cameras, particle systems, environments, canvases and screen widgets (as Physics
// keeps its colliders), steps the weather once a frame in the engine's update, and
// extracts what one frame draws. Extraction reads the scene and changes nothing, so
// a front end, a test and a redraw for a screenshot see the same lists.
class Rendering {
public:
    explicit Rendering(Engine& engine);

    // The lists, in no promised order; pointers for this call only.
    const std::vector<Component*>& Listed(DrawnAs kind) const { return lists_[static_cast<std::size_t>(kind)]; }
    template <class T>
    std::vector<T*> All(DrawnAs kind) const {
        std::vector<T*> out;
        for (Component* c : Listed(kind)) out.push_back(static_cast<T*>(c));
        return out;
    }
    // Live cameras by depth, then by creation.
    std::vector<Camera*> Cameras() const;
    // The first live environment by creation, or null.
    Environment* FirstEnvironment() const;
    // Live canvases that are roots of their UI tree, in hierarchy order.
    std::vector<Canvas*> RootCanvases() const;

    // The 3D world's frame: the camera with the highest depth, its sky and lights,
    // the renderers batched by look, the particles and the rain.
    DrawList Extract() const;

    // Lightning and rain around the camera move on real time, contrails on game
    // time; called by the engine once a frame (particles step in their own Update).
    void Step(float gameDt, float realDt);

    // The screen the front end draws on, in pixels; widgets place themselves on it.
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size);

    // Called by the engine as a component becomes live or stops being live.
    void Join(Component& component);
    void Leave(Component& component);

private:
    void StepWeather(float realDt, bool thunder);
    void StepTrails(float gameDt);
    void AddTrails(DrawList& out) const;
    void AddRenderers(DrawList& out) const;
    void AddShadows(const DrawList& out, const std::vector<const Renderer*>& renderers,
                    std::vector<std::pair<float, DrawBatch>>& seeThrough) const;
    void AddParticles(DrawList& out) const;
    // What the view sees of the screen, for leaving out what it does not.
    ViewVolume VolumeOf(const DrawView& view) const;
    void AddStreaks(DrawList& out) const;
    void AddSun(DrawList& out, const DayLight& daylight) const;
    void AddGlare(DrawList& out, Vec3 forward) const;

    Engine& engine_;
    std::vector<Component*> lists_[8];
    Vec2 screenSize_{1280.0f, 720.0f};
    std::minstd_rand rng_{1234u};
    std::vector<Vec3> rain_;  // drops, as offsets from the camera
    // Contrails: the wingtips' last places of each aircraft flying fast, newest last.
    struct Trail {
        ObjectId object;
        Vec3 last{0.0f};
        std::vector<std::pair<Vec3, Vec3>> tips;
        bool seen = false;
    };
    std::vector<Trail> trails_;
    float flash_ = 0.0f;
    float nextFlash_ = 3.0f;
    float flicker_ = 0.0f;
};

}  // namespace sky
