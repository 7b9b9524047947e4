/*
 * Sorts physics contacts by layer mask, then by tag or component, into a bounce, a crash or a
 * turn-back. A turn-back starts in OnTriggerEnter and runs on in the ResetPlane routine: an eased
 * turn, then a wait on boosted power. The flag isPlaneResetting spans both parts, while the hold
 * on FlightModelInput covers the turn alone. Whether the routine finishes or OnDisable cuts it
 * short, the power factor, the wall in collider and the flag are put back.
 */
#include "game/flight/AirplaneScript.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/flight/BottomColliderScript.h"
#include "game/flight/FlightModel.h"
#include "game/flight/FlightModelInput.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"

namespace sky {

void AirplaneScript::Reflect(ClassBuilder<AirplaneScript>& c) {
    c.Action("ToggleGameState", &AirplaneScript::ToggleGameState);
    c.Field("colliderMasks", &AirplaneScript::colliderMasks);
    c.Field("timeToResetPlane", &AirplaneScript::timeToResetPlane);
    c.Field("collider", &AirplaneScript::collider);
    c.Field("isPlaneResetting", &AirplaneScript::isPlaneResetting);
}

float AirplaneScript::LeftWallTargetYaw(float y) {
    // Written out step by step as the turn has always been computed: 1.3125 y.
    const float a = y - (y - 0.5f * y);
    // For y = 80, a is 40 and the result is 5 + 100 = 105.
    return a * 0.125f + (a + (a + 0.5f * a));
}

// Comes to -0.5 y: a yaw of 80 gives a target of -40.
float AirplaneScript::RightWallTargetYaw(float y) { return y - (y + 0.5f * y); }

void AirplaneScript::Awake() {
    flightModel = gameObject().GetComponent<FlightModel>();
    for (AudioSource* source : gameObject().GetComponentsInChildren<AudioSource>(true)) audioSources.push_back(source);
}

void AirplaneScript::OnDisable() {
    // A crash in the middle of a turn-back stops its routine: leave the aircraft
    // flyable and the wall armed for the next life.
    if (!isPlaneResetting) return;
    if (flightModel) flightModel->planeResetSpeedMultiplier = 1;
    if (collider) collider->SetEnabled(true);
    SetResetting(false);
}

bool AirplaneScript::Guarded(const GameObject& other) const {
    const int layer = other.layer();
    // The range check comes first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined. A mask of -1 has all 32 bits set.
    return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(colliderMasks) & (1u << layer)) != 0;
}

void AirplaneScript::ToggleGameState(bool state) {
    for (const auto& source : audioSources) {
        if (!source) continue;
        if (state) {
            source->UnPause();
        } else {
            source->Pause();
        }
    }
}

void AirplaneScript::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject.Get();
    if (!other || !Guarded(*other)) return;
    if (other->CompareTag("TopCollider")) {
        engine().tweens().RestartAll("MaxLimitReached");
        auto* body = gameObject().GetComponent<Rigidbody>();
        if (body && !collision.contacts.empty()) {
            const Vec3 n = collision.contacts.front().normal;
            const Vec3 v = body->velocity();
            // Mirrors the velocity about the contact normal, keeping the speed: climbing at (0,
            // 10, 0) into a normal of (0, -1, 0) gives (0, -10, 0).
            body->SetVelocity(v - 2.0f * glm::dot(v, n) * n);
        }
        return;
    }
    if (!other->GetComponent<BottomColliderScript>()) return;
    gameObject().SetActive(false);
    if (UIManager::instance) UIManager::instance->CrashInstructions(kGroundCrash);
    GameManager* gm = GameManager::instance.Get();
    if (explosion) {
        GameObject& effect = explosion(engine());
        // The explosion takes the active player's pose, or this object's own when there is none,
        // and is placed before Respawn is called.
        const Transform& at = gm && gm->activePlayer ? gm->activePlayer->transform() : transform();
        effect.transform().SetPositionAndRotation(at.position(), at.rotation());
        engine().Destroy(effect, kExplosionSeconds);
    }
    if (gm) gm->Respawn();
}

void AirplaneScript::OnTriggerEnter(Collider& other) {
    if (!Guarded(other.gameObject())) return;
    // The wall goes off at the first touch so that it cannot trigger again during the turn;
    // collider remembers it for ResetPlane or OnDisable to switch back on.
    other.SetEnabled(false);
    collider = &other;
    const Vec3 angles = transform().localEulerAngles();
    float target = 0.0f;
    if (other.gameObject().CompareTag("LeftCollider")) {
        target = LeftWallTargetYaw(angles.y);
    } else if (other.gameObject().CompareTag("RightCollider")) {
        target = RightWallTargetYaw(angles.y);
    } else {
        return;
    }
    if (isPlaneResetting) return;
    SetResetting(true);
    StartCoroutine(ResetPlane(angles, target, timeToResetPlane));
}

void AirplaneScript::SetResetting(bool resetting) {
    isPlaneResetting = resetting;
    HoldFlightModel(resetting);
}

void AirplaneScript::HoldFlightModel(bool hold) {
    // The turn itself sets the attitude frame by frame, so the aerodynamic model
    // is held out of it; it flies again for the boosted wait after the turn.
    if (auto* input = gameObject().GetComponent<FlightModelInput>()) input->isPlaneResetting = hold;
}

Routine AirplaneScript::ResetPlane(Vec3 angles, float target, float duration) {
    engine().tweens().RestartAll("MaxLimitReached");
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->SetVelocity(Vec3(0.0f));
    float elapsed = 0.0f;
    float y = angles.y;
    while (elapsed < duration) {
        elapsed += engine().time().deltaTime();
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        // Each frame closes the fraction t of the gap still left, not of the whole turn, so the
        // path depends on the frame rate. From 80 to 105 in 1 s with two frames of 0.5 s, y goes
        // to 92.5 and then 105.
        y = y + (target - y) * t;
        transform().SetLocalEulerAngles({angles.x, y, angles.z});
        co_await wait::NextFrame();
    }
    transform().SetLocalEulerAngles({angles.x, y, angles.z});
    if (flightModel) flightModel->planeResetSpeedMultiplier = kResetPowerFactor;
    // Out of the turn at a standstill: the model flies away on four times the
    // engine power, while the walls stay ignored until the wait is over.
    HoldFlightModel(false);
    // The wait uses the turn's duration a second time. isPlaneResetting stays true through it, so
    // OnDisable still ends the boost and re-arms the wall if the aircraft is switched off here.
    co_await wait::RealSeconds(duration);
    if (flightModel) flightModel->planeResetSpeedMultiplier = 1;
    if (collider) collider->SetEnabled(true);
    SetResetting(false);
}

}  // namespace sky
