#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handles.h"
#include "engine/core/Scenes.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsSettings.h"

namespace sky {

class PreferencesStore;
class Physics;
class Audio;
class Tweens;
class UiNavigator;
class UiPointer;
class Rendering;

// The engine: owns every object and service of one running game. There is one per
// game (and one per test); nothing of it is global.
//
// One frame (Frame), in this order:
//   1. time advances (real frame time; game time = real x time scale); input
//      promotes the changes since the last frame
//   2. Start of components that became live since the last frame; then the UI's
//      keyboard and gamepad focus moves and presses (UiNavigator)
//   3. fixed steps for the game time that passed (none at time scale 0), each:
//      FixedUpdate, routines waiting for the step, the physics step, then its
//      OnTriggerEnter/OnTriggerExit/OnCollisionEnter callbacks
//   4. Start of components that became live during the fixed steps
//   5. Update
//   6. delayed calls that are due (game time)
//   7. routines that are due (game and real time waits, next frame, conditions)
//   8. LateUpdate
//   9. the looks: particles and weather step (Rendering::Step)
//  10. end of frame: routines waiting for it, destructions, a requested scene
//      switch, the preferences store's own flush
// The front end draws after Frame returns, from the lists Rendering extracts.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Frame(double realDeltaSeconds);

    Time& time() { return time_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    WallClock& clock() { return clock_; }
    Input& input() { return input_; }
    Device& device() { return device_; }
    // The player's picture settings; the front end reads them as it draws.
    GraphicsSettings& graphics() { return graphics_; }
    const GraphicsSettings& graphics() const { return graphics_; }
    Scenes& scenes() { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    PreferencesStore& prefs() { return *prefs_; }
    Physics& physics() { return *physics_; }
    Audio& audio() { return *audio_; }
    Tweens& tweens() { return *tweens_; }
    UiNavigator& navigator() { return *navigator_; }
    // The mouse's, the touches' and the automation's one way into the UI.
    UiPointer& pointer() { return *pointer_; }
    const UiPointer& pointer() const { return *pointer_; }
    Rendering& rendering() { return *rendering_; }
    const Rendering& rendering() const { return *rendering_; }
    const HandleTable& handles() const { return handles_; }

    // Replaces the in-memory store the engine starts with (the app opens the real one).
    void SetPrefs(std::unique_ptr<PreferencesStore> store);

    // A new, active object at the root (or under parent).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a scene or template: objects created inside `build` are awoken and
    // enabled only after it returns, so the builder can set fields first.
    void Construct(const std::function<void()>& build);
    bool Constructing() const { return constructDepth_ > 0; }

    // Destruction takes effect at the end of the frame (or after `delay` game seconds).
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    // Keeps the object (a root) alive through scene changes.
    void DontDestroyOnLoad(GameObject& object);

    // Queries over live objects, in hierarchy order.
    GameObject* Find(std::string_view path) const;  // "Root/Child"; active objects only
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitComponents([&](Component& c) {
            if (found) return;
            if (auto* t = dynamic_cast<T*>(&c); t && (includeInactive || c.IsLive())) found = t;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitComponents([&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c); t && (includeInactive || c.IsLive())) out.push_back(t);
        });
        return out;
    }
    // Every object, roots in creation order, children depth-first.
    void VisitObjects(const std::function<void(GameObject&)>& visit) const;
    void VisitComponents(const std::function<void(Component&)>& visit) const;
    std::vector<GameObject*> Roots() const;
    std::size_t ObjectCount() const { return liveObjects_; }

    // Engine internals used by GameObject and Component.
    void RefreshLiveness(Component& component);
    void Register(Object& object);
    void Attached(Component& component);
    // Around a walk that switches a tree on or off: a destruction its callbacks ask
    // for outside a frame waits until the outermost walk is done.
    void BeginActivation() { ++activationDepth_; }
    void EndActivation();

private:
    struct PendingDestroy {
        double at;
        ObjectId target;
    };

    void RunStarts();
    void RunFixedSteps();
    template <class Fn>
    void RunList(std::vector<Component*>& list, Fn&& call);
    void AddToLists(Component& c);
    void RemoveFromLists(Component& c);
    void EndOfFrame();
    void ProcessDestructions();
    void DestroyNow(GameObject& object);
    void TearDown(GameObject& object, std::vector<GameObject*>& doomed);
    void DestroyNow(Component& component);
    void FinishConstruction();
    // Builds one registered scene in place of the current one; false when its builder threw.
    bool BuildScene(int entry);
    void SwitchScene(int entry);
    void Compact();

    HandleTable handles_;
    Time time_;
    Log log_;
    Random random_;
    WallClock clock_;
    Input input_;
    Device device_;
    GraphicsSettings graphics_;
    Scenes scenes_;
    Scheduler scheduler_;
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<UiNavigator> navigator_;
    std::unique_ptr<UiPointer> pointer_;
    std::unique_ptr<Rendering> rendering_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null after destruction
    std::size_t liveObjects_ = 0;
    std::uint64_t nextCreation_ = 0;
    int constructDepth_ = 0;
    int activationDepth_ = 0;
    std::vector<Ref<Component>> constructed_;  // attached while building, in order

    std::vector<Component*> updateList_;
    std::vector<Component*> lateList_;
    std::vector<Component*> fixedList_;
    std::vector<Ref<Component>> startQueue_;
    int iterating_ = 0;
    bool listsDirty_ = false;

    std::vector<ObjectId> destroyNow_;
    std::vector<PendingDestroy> destroyLater_;
    bool inFrame_ = false;
};

}  // namespace sky
