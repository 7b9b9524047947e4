#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace sky {

class Collider;

// On the player's aircraft: collects the checkpoints, the finish point and the
// open-world mission triggers it flies into, by the trigger's tag.
class CollectCheckpoint : public Component {
    SKY_COMPONENT(CollectCheckpoint)
public:
    static void Reflect(ClassBuilder<CollectCheckpoint>& c);

    Ref<AudioSource> audiosource;
    std::string DingSound;  // played for open-world checkpoints

    void OnTriggerEnter(Collider& other) override;

private:
    void Checkpoint(GameObject& point);
    void FinishPoint(GameObject& point);
    void Mission(GameObject& trigger, int index);
    void OpenWorldCheckPoint(GameObject& point);
    void MissionCompleted(GameObject& trigger);
    void CountCheckpoint();
};

}  // namespace sky
