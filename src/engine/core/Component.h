#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handles.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace sky {

class Engine;
class GameObject;
class Transform;
struct Collision;
class Collider;

// What a component overrides, found at compile time when it is added: a
// component that overrides no Update is never visited per frame.
enum CallbackBits : std::uint8_t {
    kCallsUpdate = 1 << 0,
    kCallsLateUpdate = 1 << 1,
    kCallsFixedUpdate = 1 << 2,
};

// The engine's typed lists of what is drawn (Engine::rendering()): a component of
// these kinds joins its list while it is live, so drawing never walks the scene.
enum class DrawnAs : std::uint8_t { None, Renderer, Light, Camera, Particles, Environment, Canvas, Widget };

// Base of everything attached to a GameObject. The engine calls, on the main thread:
//   Awake        once, when the object is first active in the hierarchy (at once if
//                it is created active; after the scene or template is built when it
//                is created by a builder);
//   OnEnable     each time the component becomes live (enabled, object active);
//   Start        once, before its first Update or FixedUpdate;
//   FixedUpdate  every physics step (0.02 s of game time), before the physics step;
//   Update, LateUpdate  every frame (see Engine::Frame for the whole order);
//   OnDisable    each time it stops being live, and before OnDestroy;
//   OnDestroy    once, when it or its object is destroyed (only if it was awoken);
//   OnCollisionEnter / OnTriggerEnter / OnTriggerExit  after a physics step.
// A callback may create, activate and destroy objects; destruction takes effect at
// the end of the frame, and a component added during Update first updates next frame.
class Component : public Object {
public:
    ~Component() override = default;

    virtual const ClassInfo& Class() const = 0;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awoken and its object active in the hierarchy.
    bool IsLive() const { return live_; }

    // What scripts and the developer tools show for a field that refers to this
    // component: a text shows its text, a button its state. Defaults to the object's state.
    virtual FieldValue ScriptValue() const;

    // Delayed calls of registered actions, on game time. They keep running while
    // the object is inactive; destroying the component cancels them.
    void Invoke(std::string_view action, float delaySeconds);
    void InvokeRepeating(std::string_view action, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view action);
    bool IsInvoking(std::string_view action) const;
    bool IsInvoking() const;

    // Routines run until they finish, the object is deactivated or destroyed, or
    // they are stopped. The routine runs at once up to its first wait.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    DrawnAs drawnAs() const { return drawnAs_; }

protected:
    // From the constructor of a drawn base class (Renderer, Light, Camera, ...), so
    // every class derived from it is listed too.
    void SetDrawnAs(DrawnAs kind) { drawnAs_ = kind; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Scheduler;
    friend class Rendering;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    std::uint8_t callbacks_ = 0;
    DrawnAs drawnAs_ = DrawnAs::None;
    std::int32_t drawSlot_ = -1;  // position in its drawn list, or -1
    // Positions in the engine's per-frame lists, or -1.
    std::int32_t updateSlot_ = -1;
    std::int32_t lateSlot_ = -1;
    std::int32_t fixedSlot_ = -1;
    std::vector<std::uint32_t> invokes_;
    std::vector<RoutineId> routines_;
};

}  // namespace sky
