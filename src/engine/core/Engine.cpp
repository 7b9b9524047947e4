/*
 * Drives the life of objects and components: creation, waking, per-frame callbacks, deferred
 * destruction and scene changes. RefreshLiveness puts a component into the per-frame lists and the
 * start queue, and Frame walks those in a fixed order. Destroy only queues a target;
 * ProcessDestructions tears it down at the end of the frame, or at once when neither a frame nor
 * an activation walk is running. The per-frame lists hold raw pointers, so a component must leave
 * them before its memory goes, while the queues hold handles or ids that are looked up again when
 * used.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/anim/Tweens.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Rendering.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiPointer.h"

namespace sky {

Engine::Engine()
    : scenes_(*this),
      scheduler_(*this),
      prefs_(std::make_unique<PreferencesStore>(log_)),
      physics_(std::make_unique<Physics>(*this)),
      audio_(std::make_unique<Audio>(*this)),
      tweens_(std::make_unique<Tweens>(*this)),
      navigator_(std::make_unique<UiNavigator>()),
      pointer_(std::make_unique<UiPointer>(*this)),
      rendering_(std::make_unique<Rendering>(*this)) {}

Engine::~Engine() {
    // Components may still reach services while they are torn down: objects first.
    // By index: an OnDestroy that creates an object grows the list under the loop.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // Only roots are destroyed here, because each takes its whole tree with it. Slots already
        // emptied are null.
        if (objects_[i] && !objects_[i]->transform().parent()) DestroyNow(*objects_[i]);
    }
    objects_.clear();
    // Flushed after the teardown, so that changes made by the last OnDisable and OnDestroy
    // callbacks are included.
    if (prefs_) prefs_->Flush();
}

void Engine::SetPrefs(std::unique_ptr<PreferencesStore> store) {
    // A null store is ignored, which keeps prefs_ usable. A replacement destroys the old store, so
    // references taken earlier from prefs() must not be kept.
    if (store) prefs_ = std::move(store);
}

void Engine::Register(Object& object) {
    object.handles_ = &handles_;
    object.id_ = handles_.Add(&object);
}

// ---- objects ---------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.creationOrder_ = nextCreation_++;
    // The object's index in objects_, which lets DestroyNow free it without a search. It must be
    // renumbered whenever objects_ is compacted.
    ref.slot_ = objects_.size();
    Register(ref);
    objects_.push_back(std::move(object));
    ++liveObjects_;
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

void Engine::Construct(const std::function<void()>& build) {
    ++constructDepth_;
    try {
        build();
    } catch (...) {
        // A builder that gave up leaves half-built objects for its caller to destroy;
        // none of them may wake.
        if (--constructDepth_ == 0) constructed_.clear();
        throw;
    }
    // Builds can nest: an inner one only lowers the depth from 2 to 1, and its components wait
    // with the rest until the outermost build brings it to 0.
    if (--constructDepth_ == 0) FinishConstruction();
}

void Engine::Attached(Component& component) {
    if (constructDepth_ > 0) {
        constructed_.emplace_back(component);
    } else {
        RefreshLiveness(component);
    }
}

void Engine::FinishConstruction() {
    std::vector<Ref<Component>> built;
    // Swapped out before the walk, since an Awake may run another Construct that fills
    // constructed_ again. An earlier callback may also destroy a later component, hence the check
    // on each handle.
    built.swap(constructed_);
    for (const Ref<Component>& ref : built) {
        if (Component* c = ref.Get()) RefreshLiveness(*c);
    }
}

// Brings a component in line with its enabled flag and its object's state, running the callbacks
// for whatever changed. Activity is asked again after Awake, because Awake itself may deactivate
// or destroy the object; the component then never goes live and gets no OnEnable.
void Engine::RefreshLiveness(Component& c) {
    if (constructDepth_ > 0 || c.destroyed_) return;
    GameObject& object = *c.owner_;
    const auto objectActive = [&] { return object.activeInHierarchy() && !object.destroying_ && !c.destroyed_; };
    if (objectActive() && !c.awoken_) {
        // Set before the call, so that a nested refresh from inside Awake cannot run it a second
        // time.
        c.awoken_ = true;
        c.Awake();
    }
    const bool shouldLive = objectActive() && c.enabled_ && c.awoken_;
    if (shouldLive && !c.live_) {
        // Flag, lists and start queue are settled before OnEnable runs. If OnEnable leads to a
        // nested refresh that switches the component off, that call finds it live and undoes
        // everything properly.
        c.live_ = true;
        AddToLists(c);
        // A component switched off and on again before its Start is still queued, so it is not
        // added twice.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.emplace_back(c);
        }
        c.OnEnable();
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        RemoveFromLists(c);
        c.OnDisable();
    }
    // Tests the object, not the component: disabling just the component leaves its routines
    // running.
    if (!objectActive() && !c.routines_.empty()) scheduler_.StopAll(c);
}

void Engine::AddToLists(Component& c) {
    const auto add = [](std::vector<Component*>& list, std::int32_t& slot, Component* comp) {
        // The slot records the position in the list, so leaving it later needs no search.
        slot = static_cast<std::int32_t>(list.size());
        list.push_back(comp);
    };
    if (c.callbacks_ & kCallsUpdate) add(updateList_, c.updateSlot_, &c);
    if (c.callbacks_ & kCallsLateUpdate) add(lateList_, c.lateSlot_, &c);
    if (c.callbacks_ & kCallsFixedUpdate) add(fixedList_, c.fixedSlot_, &c);
    if (c.drawnAs_ != DrawnAs::None) rendering_->Join(c);
}

void Engine::RemoveFromLists(Component& c) {
    // Tombstones keep the order stable while a list is being walked; Compact() sweeps them.
    const auto remove = [this](std::vector<Component*>& list, std::int32_t& slot) {
        // A negative slot means the component is not in this list, for instance because it does
        // not override that callback.
        if (slot < 0) return;
        list[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        listsDirty_ = true;
    };
    remove(updateList_, c.updateSlot_);
    remove(lateList_, c.lateSlot_);
    remove(fixedList_, c.fixedSlot_);
    if (c.drawnAs_ != DrawnAs::None) rendering_->Leave(c);
}

void Engine::Compact() {
    // Moving entries during a walk would make RunList skip some, so the sweep waits until the
    // outermost walk has ended.
    if (!listsDirty_ || iterating_ > 0) return;
    const auto sweep = [](std::vector<Component*>& list, std::int32_t Component::*slot) {
        std::size_t keep = 0;
        for (Component* c : list) {
            if (!c) continue;
            // Slots follow their entries: [A, null, B] becomes [A, B], and B's slot goes from 2 to
            // 1.
            c->*slot = static_cast<std::int32_t>(keep);
            list[keep++] = c;
        }
        list.resize(keep);
    };
    sweep(updateList_, &Component::updateSlot_);
    sweep(lateList_, &Component::lateSlot_);
    sweep(fixedList_, &Component::fixedSlot_);
    listsDirty_ = false;
}

void Engine::Destroy(GameObject& object, float delay) {
    if (object.destroying_) return;
    if (delay > 0.0f) {
        // The delay counts in game time, so it stands still at time scale 0. The object is not
        // marked yet and goes on running normally until it is due.
        destroyLater_.push_back(PendingDestroy{time_.time() + delay, object.Id()});
        return;
    }
    // Stop its updates now; callbacks and the memory go at the end of the frame.
    const std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroying_ = true;
        for (Transform* child : o.transform().children()) mark(child->gameObject());
    };
    mark(object);
    destroyNow_.push_back(object.Id());
    // Outside a frame and an activation walk the destruction happens right here, so the caller
    // must not use the reference afterwards.
    if (!inFrame_ && activationDepth_ == 0) ProcessDestructions();
}

void Engine::Destroy(Component& component, float delay) {
    if (component.destroyed_) return;
    if (delay > 0.0f) {
        destroyLater_.push_back(PendingDestroy{time_.time() + delay, component.Id()});
        return;
    }
    // Unlike an object, a component is not marked here, so within a frame it stays live and keeps
    // getting its callbacks until the queue is processed.
    destroyNow_.push_back(component.Id());
    if (!inFrame_ && activationDepth_ == 0) ProcessDestructions();
}

void Engine::EndActivation() {
    assert(activationDepth_ > 0);
    // Inside a frame the queue is left for EndOfFrame.
    if (--activationDepth_ == 0 && !inFrame_ && !destroyNow_.empty()) ProcessDestructions();
}

// Runs the closing callbacks and cuts the component's ties, but does not free it; the caller does
// that.
void Engine::DestroyNow(Component& c) {
    if (c.destroyed_) return;
    const bool wasAwoken = c.awoken_;
    if (c.live_) {
        c.live_ = false;
        RemoveFromLists(c);
        c.OnDisable();
    }
    // Set before OnDestroy, so a nested destruction or liveness refresh returns early.
    c.destroyed_ = true;
    if (wasAwoken) c.OnDestroy();
    // Cancelled after OnDestroy, so that calls and routines started by that callback are dropped
    // too.
    scheduler_.CancelInvokes(c, {});
    scheduler_.StopAll(c);
    handles_.Remove(c.Id());
}

// Linear in the size of the tree: every callback runs with the tree still in place,
// then the tree leaves its parent once and each object is freed by its slot (a
// child detached one by one, or a slot searched for, made teardown quadratic).
void Engine::DestroyNow(GameObject& object) {
    const std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroying_ = true;
        for (Transform* child : o.transform().children()) mark(child->gameObject());
    };
    // The whole tree is marked before any callback runs, so none of its components can be made
    // live again during the teardown.
    mark(object);
    std::vector<GameObject*> doomed;
    TearDown(object, doomed);
    object.transform().Detach();
    for (GameObject* o : doomed) {
        assert(o->slot_ < objects_.size() && objects_[o->slot_].get() == o);
        objects_[o->slot_].reset();
        --liveObjects_;
    }
}

void Engine::TearDown(GameObject& object, std::vector<GameObject*>& doomed) {
    // A copy, because callbacks may change the child list during the walk. Children go before
    // their parent, both in callbacks and in the order of `doomed`.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) TearDown(child->gameObject(), doomed);
    // By index, since a callback may add a component and so grow the list.
    for (std::size_t i = 0; i < object.components_.size(); ++i) DestroyNow(*object.components_[i]);
    handles_.Remove(object.Id());
    doomed.push_back(&object);
}

// The flag goes on the root, because scene changes look only at roots.
void Engine::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().persistent_ = true; }

// ---- queries ---------------------------------------------------------------

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (o && !o->transform().parent() && !o->destroying_) roots.push_back(o.get());
    }
    return roots;
}

void Engine::VisitObjects(const std::function<void(GameObject&)>& visit) const {
    const std::function<void(GameObject&)> walk = [&](GameObject& o) {
        visit(o);
        for (Transform* child : o.transform().children()) {
            if (!child->gameObject().destroying_) walk(child->gameObject());
        }
    };
    for (GameObject* root : Roots()) walk(*root);
}

void Engine::VisitComponents(const std::function<void(Component&)>& visit) const {
    VisitObjects([&](GameObject& o) {
        for (const auto& c : o.components()) {
            if (!c->destroyed_) visit(*c);
        }
    });
}

GameObject* Engine::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    // "Root/Child" splits into "Root" and "Child". Without a slash, substr takes the whole path as
    // the root's name.
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : Roots()) {
        if (root->name() != rootName || !root->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return root;
        Transform* t = root->transform().Find(path.substr(slash + 1));
        // When this root has no active match, the search goes on with the next root of the same
        // name.
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    VisitObjects([&](GameObject& o) {
        // The visit cannot be stopped early, so the test on `found` is what keeps the first match.
        if (!found && o.activeInHierarchy() && o.CompareTag(tag)) found = &o;
    });
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    VisitObjects([&](GameObject& o) {
        if (o.activeInHierarchy() && o.CompareTag(tag)) out.push_back(&o);
    });
    return out;
}

// ---- the frame -------------------------------------------------------------

void Engine::RunStarts() {
    // A Start may make further components live; the loop repeats until they too have had theirs.
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue_);
        for (const Ref<Component>& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when Start is skipped below, otherwise the component could never be
            // queued again.
            c->startQueued_ = false;
            if (!c->live_ || c->started_) continue;  // re-queued when it is enabled again
            c->started_ = true;
            c->Start();
        }
    }
}

template <class Fn>
void Engine::RunList(std::vector<Component*>& list, Fn&& call) {
    ++iterating_;
    const std::size_t count = list.size();  // added during the walk: next frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A component that is listed but has not had its Start is passed over.
        if (c && c->started_ && !c->owner_->destroying_) call(*c);
    }
    --iterating_;
    Compact();
}

void Engine::RunFixedSteps() {
    time_.fixedAccumulator_ += time_.deltaTime_;
    // The remainder carries over: with steps of 0.02 s, a frame of 0.05 s runs two and leaves 0.01
    // s. The small tolerance keeps rounding from postponing a step that is due.
    while (time_.fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-9) {
        time_.fixedAccumulator_ -= Time::kFixedDeltaTime;
        time_.fixedTime_ += Time::kFixedDeltaTime;
        time_.inFixedStep_ = true;
        RunList(fixedList_, [](Component& c) { c.FixedUpdate(); });
        scheduler_.RunFixedStepRoutines();
        physics_->Step(Time::kFixedDeltaTime);
        time_.inFixedStep_ = false;
        // Run after each step, so objects created during it get their Start before the next step's
        // FixedUpdate.
        RunStarts();
    }
}

void Engine::Frame(double realDeltaSeconds) {
    // From here on, Destroy only queues its target.
    inFrame_ = true;
    const double real = std::max(0.0, realDeltaSeconds);
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = real;
    time_.unscaledTime_ += real;
    // The frame time is capped before scaling, so a long stall cannot set off a flood of fixed
    // steps. The unscaled times above keep the full length.
    time_.deltaTime_ = std::min(real, Time::kMaximumDeltaTime) * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    clock_.Advance(real);
    input_.BeginFrame();

    RunStarts();
    navigator_->Step(*this);
    RunFixedSteps();
    RunStarts();
    RunList(updateList_, [](Component& c) { c.Update(); });
    scheduler_.RunDueCalls();
    scheduler_.RunDueRoutines();
    RunList(lateList_, [](Component& c) { c.LateUpdate(); });
    rendering_->Step(static_cast<float>(time_.deltaTime_), static_cast<float>(real));
    scheduler_.RunEndOfFrameRoutines();
    EndOfFrame();
    inFrame_ = false;
}

void Engine::EndOfFrame() {
    ProcessDestructions();
    const int next = scenes_.TakeSwitch();
    if (next >= 0) SwitchScene(next);
    scenes_.Advance(time_.unscaledDeltaTime_);
    prefs_->Tick(time_.unscaledTime_);
    // Free the slots of destroyed objects now and then, keeping creation order.
    if (objects_.size() > 64 && liveObjects_ < objects_.size() / 2) {
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        // The slots must match the new positions, or DestroyNow would free the wrong object.
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    }
}

void Engine::ProcessDestructions() {
    // Delayed destructions that are due join this frame's.
    for (std::size_t i = 0; i < destroyLater_.size();) {
        if (destroyLater_[i].at <= time_.time()) {
            destroyNow_.push_back(destroyLater_[i].target);
            // The last entry fills the gap, and `i` stays put so that the moved entry is checked
            // as well.
            destroyLater_[i] = destroyLater_.back();
            destroyLater_.pop_back();
        } else {
            ++i;
        }
    }
    // Destructions requested by OnDestroy callbacks land in a new batch and are carried out in the
    // same call.
    while (!destroyNow_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyNow_);
        for (ObjectId id : batch) {
            // A target that already went, such as a child queued after its parent, is no longer
            // found, and both casts give null.
            Object* target = handles_.Get(id);
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyNow(*component);
                auto& list = component->owner_->components_;
                // Erasing the owning pointer is what frees the component, so it must come last.
                list.erase(std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; }));
            }
        }
    }
}

void Engine::SwitchScene(int entry) {
    // A scene that fails to build must not leave an empty screen: the scene that was
    // showing is built again, and failing that the first menu (build position 1).
    const int left = scenes_.Find(scenes_.activeName_);
    const int candidates[] = {entry, left, scenes_.FindIndex(1)};
    for (std::size_t i = 0; i < std::size(candidates); ++i) {
        const int e = candidates[i];
        // Skips missing entries and those already tried: for candidates {3, 3, 1}, a failed 3 is
        // followed directly by 1.
        if (e < 0 || std::find(candidates, candidates + i, e) != candidates + i) continue;
        if (e != entry) {
            log_.Error("LoadScene: going back to '" + scenes_.entries_[static_cast<std::size_t>(e)].name + "'");
        }
        if (BuildScene(e)) return;
    }
    // Every candidate failed, so what the last builder left behind is cleared away; persistent
    // roots stay.
    for (GameObject* root : Roots()) {
        if (!root->persistent_) DestroyNow(*root);
    }
}

bool Engine::BuildScene(int entry) {
    // Removes the scene being left and, on a retry, the half-built objects of the failed attempt.
    for (GameObject* root : Roots()) {
        if (!root->persistent_) DestroyNow(*root);
    }
    scenes_.Activated(entry);
    const std::string& name = scenes_.entries_[static_cast<std::size_t>(entry)].name;
    try {
        // Construct also wakes the new components, so an exception from an Awake or OnEnable
        // counts as a failed build too.
        Construct([&] { scenes_.entries_[static_cast<std::size_t>(entry)].builder(*this); });
    } catch (const std::exception& e) {
        log_.Error("LoadScene: building '" + name + "' failed: " + e.what());
        scenes_.CountFailure();
        return false;
    } catch (...) {
        log_.Error("LoadScene: building '" + name + "' failed");
        scenes_.CountFailure();
        return false;
    }
    // By now the scene's active components are awake, but their Start waits for the next frame.
    if (scenes_.onLoaded_) scenes_.onLoaded_(scenes_.activeName_);
    return true;
}

}  // namespace sky
