/*
 * Puts a level's starting throttle on the slider found through the UIManager. No UIManager or no
 * Slider component ends the call silently, while a missing scrollbar object is logged as an error.
 */
#include "game/flight/Parking.h"

#include "engine/ui/Slider.h"
#include "game/level/UIManager.h"

namespace sky {

void Parking::Reflect(ClassBuilder<Parking>& c) {
    c.Field("uI", &Parking::uI);
    c.Field("throttleValue", &Parking::throttleValue);
    c.Field("parkedPosition", &Parking::parkedPosition);
    c.Action("ThrottleStart", &Parking::ThrottleStart);
}

void Parking::ThrottleStart() {
    if (!uI) return;
    const Ref<GameObject>& scrollbar = uI->throttleScrollbar;
    if (!scrollbar) {
        engine().log().Error("Parking: the level screens have no throttleScrollbar");
        return;
    }
    if (auto* slider = scrollbar->GetComponent<Slider>()) slider->SetValue(throttleValue);
}

}  // namespace sky
