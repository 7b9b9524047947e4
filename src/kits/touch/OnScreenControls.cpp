/*
 * Compares the last used input device with the state last applied, once on enable and then every
 * frame, and passes the result on to the listed objects.
 */
#include "kits/touch/OnScreenControls.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace sky {

void OnScreenControls::Reflect(ClassBuilder<OnScreenControls>& c) { c.Field("controls", &OnScreenControls::controls); }

void OnScreenControls::OnEnable() {
    shown_ = !(engine().input().lastDevice() == InputDevice::Touch);  // forces the first Show
    Update();
}

void OnScreenControls::Update() { Show(engine().input().lastDevice() == InputDevice::Touch); }

void OnScreenControls::Show(bool shown) {
    // Stops SetActive from being called on every control each frame while the device stays the
    // same.
    if (shown == shown_) return;
    shown_ = shown;
    for (const Ref<GameObject>& control : controls) {
        if (control) control->SetActive(shown);
    }
}

}  // namespace sky
