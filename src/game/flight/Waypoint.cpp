/*
 * Start disables only the Renderer, if there is one; the object stays active.
 */
#include "game/flight/Waypoint.h"

#include "engine/render/Renderer.h"

namespace sky {

void Waypoint::Reflect(ClassBuilder<Waypoint>&) {}

void Waypoint::Start() {
    if (auto* r = gameObject().GetComponent<Renderer>()) r->SetEnabled(false);
}

}  // namespace sky
