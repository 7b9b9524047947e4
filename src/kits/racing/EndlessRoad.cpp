/*
 * Keeps a fixed set of road segments around a player driving towards +z and runs the time attack's
 * gate. Start shows or hides the gate and sets its first position; each FixedUpdate then compares
 * the player's z with the segments and with nextCheckpointZ, which PlaceCheckpoint keeps in step
 * with the gate.
 */
#include "kits/racing/EndlessRoad.h"

#include "kits/racing/RacePlayer.h"
#include "kits/racing/RaceRules.h"

namespace sky {

void EndlessRoad::Reflect(ClassBuilder<EndlessRoad>& c) {
    c.Field("segments", &EndlessRoad::segments);
    c.Field("checkpoint", &EndlessRoad::checkpoint);
    c.Field("nextCheckpointZ", &EndlessRoad::nextCheckpointZ);
    c.Field("recycled", &EndlessRoad::recycled);
    c.Field("checkpointsPassed", &EndlessRoad::checkpointsPassed);
}

void EndlessRoad::Start() {
    const bool timeAttack = player && player->mode == racing::RaceMode::TimeAttack;
    SetActive(checkpoint, timeAttack);
    if (timeAttack) {
        const float every = racing::kModeRules[static_cast<std::size_t>(racing::RaceMode::TimeAttack)].checkpointEvery;
        PlaceCheckpoint(player->transform().position().z + every);
    }
}

void EndlessRoad::PlaceCheckpoint(float z) {
    nextCheckpointZ = z;
    if (checkpoint) checkpoint->transform().SetPosition({0.0f, 0.0f, z});
}

void EndlessRoad::FixedUpdate() {
    if (!player || segments.empty()) return;
    const float z = player->transform().position().z;
    // Moving a segment by the whole ring puts it just past the front one, given even spacing: 8
    // segments of 50 m move by 400 m.
    const float ring = segmentLength * static_cast<float>(segments.size());
    for (const Ref<GameObject>& segment : segments) {
        if (!segment) continue;
        Transform& t = segment->transform();
        // Two segments stay behind the car, so the view back is never empty.
        if (t.position().z + segmentLength * 2.0f < z) {
            t.SetPosition(t.position() + Vec3(0.0f, 0.0f, ring));
            ++recycled;
        }
    }
    // Start leaves the gate active only in the time attack, so its active flag stands in for the
    // mode.
    if (checkpoint && checkpoint->activeSelf() && z >= nextCheckpointZ) {
        const racing::ModeRules& rules = racing::kModeRules[static_cast<std::size_t>(racing::RaceMode::TimeAttack)];
        if (player->running) player->AddTime(rules.checkpointBonus);
        ++checkpointsPassed;
        // Counted from the old gate rather than the car, so overshoot does not add up.
        PlaceCheckpoint(nextCheckpointZ + rules.checkpointEvery);
    }
}

}  // namespace sky
