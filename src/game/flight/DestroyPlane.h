#pragma once

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace sky {

struct Collision;
class UIManager;

// On the player's aircraft: the crash on a "Destroy" object (once per life), the
// open-world mission failure on an "OpDestroy" object, the low-height alarm, and
// the stunts the level controller's boost shows.
class DestroyPlane : public Component {
    SKY_COMPONENT(DestroyPlane)
public:
    static void Reflect(ClassBuilder<DestroyPlane>& c);

    static constexpr float kEffectSeconds = 2.0f;
    static constexpr float kGameOverDelay = 1.0f;
    static constexpr float kAlarmSeconds = 4.1f;

    bool once = true;
    std::function<GameObject&(Engine&)> explosion;  // builds the crash effect
    Ref<UIManager> UI;
    Ref<Animator> Anim;
    Ref<AudioSource> alarm_;
    Ref<GameObject> exp_;
    Ref<GameObject> Nos2;
    Ref<GameObject> Nos3;
    Ref<GameObject> Nos4;
    Ref<GameObject> Nos5;

    void OnCollisionEnter(const Collision& collision) override;
    void OnDisable() override;

    void DoStunt();
    void ResetStunt();
    void AnimOn();
    void AnimOff();
    // The delayed end of a crashed level; runs on after the aircraft is switched off.
    void CrashGameOver();

private:
    void Crash(const GameObject& other);
    void FailMissions();
    int StuntNo() const;
};

}  // namespace sky
