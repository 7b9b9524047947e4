#pragma once

#include "engine/core/Engine.h"

namespace sky {

class Collider;

namespace flight {

// What the three open-world mission start rings share. Mission n (1..3) starts at
// the level controller's Mission{n}Ring; the ring's own trigger carries the start
// component and a mini-map marker.
struct MissionStart {
    int mission = 1;
    Ref<GameObject> parentPanel;  // the briefing frame
    Ref<GameObject> briefing;     // this mission's briefing

    static constexpr float kReopenSeconds = 3.0f;
    static constexpr float kHideSeconds = 4.0f;

    // The open-world aircraft flew in: pause, show the briefing, hide the ring and
    // ask `ring` to show it again 3 s of game time later (so 3 s after resuming).
    void Enter(Component& ring, const Collider& other) const;
    // The briefing's close button.
    void Decline() const;
    // The briefing's accept button: the mission's objects, objective and countdown;
    // the ring goes for good 4 s later (after the 3 s re-opening).
    void Accept(Component& ring) const;
    // The level controller's start ring of this mission, shown or hidden.
    void ShowRing(bool show) const;
};

}  // namespace flight
}  // namespace sky
