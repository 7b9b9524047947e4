#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace sky {

class RacePlayer;

// The endless road: a ring of equal segments along +z; a segment the car has left
// behind by a whole length is moved to the front. In the time attack a checkpoint
// gate waits ahead and adds time when the car passes it.
class EndlessRoad : public Component {
    SKY_COMPONENT(EndlessRoad)
public:
    static void Reflect(ClassBuilder<EndlessRoad>& c);

    std::vector<Ref<GameObject>> segments;  // in order from the back
    Ref<RacePlayer> player;
    Ref<GameObject> checkpoint;  // the time attack's gate; hidden in other modes
    float segmentLength = 50.0f;
    float nextCheckpointZ = 0.0f;
    int recycled = 0;
    int checkpointsPassed = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    void PlaceCheckpoint(float z);
};

}  // namespace sky
