/*
 * Adds two layers of noise to the position held at Start, moving the object in x and y while z
 * stays put. Start must run before Update, which dereferences the noises it creates.
 */
#include "game/flight/CameraShake.h"

namespace sky {

void CameraShake::Reflect(ClassBuilder<CameraShake>& c) {
    c.Field("bigRadius", &CameraShake::bigRadius);
    c.Field("bigSpeed", &CameraShake::bigSpeed);
    c.Field("smallRadius", &CameraShake::smallRadius);
    c.Field("smallSpeed", &CameraShake::smallSpeed);
}

void CameraShake::Start() {
    // Each offset is added to this fixed point, not to the last position, so the shake cannot
    // accumulate into drift.
    startPosition_ = transform().position();
    Random& random = engine().random();
    noiseBigX.emplace(random, bigSpeed);
    noiseBigY.emplace(random, bigSpeed);
    noiseSmallX.emplace(random, smallSpeed);
    noiseSmallY.emplace(random, smallSpeed);
}

void CameraShake::Update() {
    const float dt = engine().time().deltaTime();
    // Read in this order so a seeded run shakes the same way every time.
    const float bigX = noiseBigX->Next(dt);
    const float smallX = noiseSmallX->Next(dt);
    const float bigY = noiseBigY->Next(dt);
    const float smallY = noiseSmallY->Next(dt);
    transform().SetPosition(
        startPosition_ + Vec3(bigX * bigRadius + smallX * smallRadius, bigY * bigRadius + smallY * smallRadius, 0.0f));
}

}  // namespace sky
