/*
 * An entering player cuts the throttle, shows the warning and queues HideText to take it away. The
 * text and the slider are each optional, so a zone lacking one still does the rest.
 */
#include "game/flight/Turbalance.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"

namespace sky {

namespace {

// The aircraft's tag sits on its root; its colliders may be on children.
bool IsPlayer(const Collider& other) {
    // The collider's own tag is tried first, then its rigidbody's object; a collider with neither
    // is ignored.
    if (other.gameObject().CompareTag("Player")) return true;
    const Rigidbody* body = other.attachedRigidbody();
    return body && body->gameObject().CompareTag("Player");
}

}  // namespace

void Turbalance::Reflect(ClassBuilder<Turbalance>& c) {
    c.Field("throttle", &Turbalance::throttle);
    c.Field("turbalanceText", &Turbalance::turbalanceText);
    c.Field("once", &Turbalance::once);
    c.Action("HideText", &Turbalance::HideText);
}

void Turbalance::Start() { once = true; }

void Turbalance::OnTriggerEnter(Collider& other) {
    if (!once || !IsPlayer(other)) return;
    if (turbalanceText) turbalanceText->SetActive(true);
    if (throttle) {
        if (auto* slider = throttle->GetComponent<Slider>()) slider->SetValue(0.0f);
    }
    // Each entry queues its own hide: entries at 0 s and 3 s hide the text at 5 s and again at 8
    // s.
    Invoke("HideText", kWarningSeconds);
}

void Turbalance::HideText() {
    if (turbalanceText) turbalanceText->SetActive(false);
}

}  // namespace sky
