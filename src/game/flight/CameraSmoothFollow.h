#pragma once

#include "engine/core/Engine.h"

namespace sky {

class CamStats;

// The chase camera: follows its target in the physics step with damping, and
// jumps in front of scenery that blocks the line from the target to where the
// camera wants to be.
class CameraSmoothFollow : public Component {
    SKY_COMPONENT(CameraSmoothFollow)
public:
    static void Reflect(ClassBuilder<CameraSmoothFollow>& c);

    // Only plain scenery (layer 0) blocks the view; the aircraft's own colliders
    // sit on other layers.
    static constexpr std::uint32_t kBlockingLayers = 1u << 0;

    Ref<GameObject> target;
    float distance = 3.0f;
    float height = 3.0f;
    float damping = 5.0f;
    bool smoothRotation = true;
    bool followBehind = true;
    float rotationDamping = 10.0f;
    Ref<CamStats> followStats;
    // How far the view rolls with the target: 1 all the way; less keeps the view's up
    // nearer the sky's, so a banking aircraft is seen from above and behind, not
    // edge-on from its side.
    float bankFollow = 1.0f;
    // Scenery nearer the target than this does not pull the camera in: the target
    // stands in or under it, and pulling in would put the camera inside.
    float nearest = 0.0f;
    // How far the camera may trail where it wants to be, as a fraction of `distance`
    // (0: no limit). A slow damping otherwise leaves a fast aircraft ever farther
    // ahead: at 60 m/s a damping of 2 trails by 30 m, and the aircraft shrinks to a
    // speck over the scenery.
    float maxLag = 0.0f;

    void FixedUpdate() override;
    // Takes the target's camera settings; called after the target is set.
    void SetCamStats();

    // Where the camera wants to be for the target's current pose.
    Vec3 WantedPosition() const;
    // The camera's up for the target's current pose (see bankFollow).
    Vec3 ViewUp() const;

private:
    // Keeps the camera within maxLag of wanted and never nearer the target than
    // `nearest` (so it never sits inside the pilot it follows).
    Vec3 Bounded(Vec3 position, Vec3 wanted) const;
};

}  // namespace sky
