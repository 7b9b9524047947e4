/*
 * Sets the engine note's pitch each frame from the length of the body's velocity, so sliding
 * sideways or falling raises it as driving forward does.
 */
#include "game/racing/CarSound.h"

#include <glm/geometric.hpp>

namespace sky {

void CarSound::Reflect(ClassBuilder<CarSound>& c) {
    c.Field("audioSource", &CarSound::audioSource);
    c.Field("body", &CarSound::body);
}

void CarSound::Start() {
    audioSource = gameObject().GetComponent<AudioSource>();
    body = gameObject().GetComponentInParent<Rigidbody>();
}

void CarSound::Update() {
    if (!audioSource || !body) return;
    audioSource->pitch = PitchFor(glm::length(body->velocity()));
}

}  // namespace sky
