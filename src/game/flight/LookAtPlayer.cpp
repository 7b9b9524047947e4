/*
 * Update searches for a target each frame until one is held, while a repeating timer does the
 * turning.
 */
#include "game/flight/LookAtPlayer.h"

namespace sky {

void LookAtPlayer::Reflect(ClassBuilder<LookAtPlayer>& c) {
    c.Field("player", &LookAtPlayer::player);
    // Start's InvokeRepeating uses this same name.
    c.Action("Lookattarget", &LookAtPlayer::Lookattarget);
}

void LookAtPlayer::Start() { InvokeRepeating("Lookattarget", 1.0f, 1.0f); }

void LookAtPlayer::Update() {
    if (!player) {
        if (GameObject* found = engine().FindWithTag("Player")) player = *found;
    }
}

void LookAtPlayer::Lookattarget() {
    if (player) transform().LookAt(player->transform().position());
}

}  // namespace sky
