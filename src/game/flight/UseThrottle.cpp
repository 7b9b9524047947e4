#include "game/flight/UseThrottle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace sky {

void UseThrottle::Reflect(ClassBuilder<UseThrottle>& c) {
    c.Action("HideSlider", &UseThrottle::HideSlider);
    c.Field("slider", &UseThrottle::slider);
}

void UseThrottle::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (slider) slider->SetActive(true);
    // Every entry starts its own wait; the first to run out hides the slider.
    Invoke("HideSlider", kShowSeconds);
}

void UseThrottle::HideSlider() {
    if (slider) slider->SetActive(false);
}

}  // namespace sky
