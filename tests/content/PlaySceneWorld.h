/*
 * Gives tests a started level with its instructions closed and an aircraft they can place in
 * flight. The constructor does the whole start-up, so a test checks ready() first and then uses
 * aircraft() or Launch().
 */
#pragma once

#include "engine/audio/StandardClips.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PrefsKeys.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "scenes/SceneBuilders.h"
#include "support/TestWorld.h"

namespace sky::test {

// The real play scene of one level, started and its instructions closed.
struct PlaySceneWorld : TestWorld {
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;

    // A negative plane leaves the selected-plane preference untouched.
    PlaySceneWorld(int mode, int level, int plane = -1) {
        clips::RegisterStandardClips(engine.audio());
        engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
        prefs().SetInt(keys::kMode, mode);
        prefs().SetInt(keys::kCurrentLevel, level);
        if (plane >= 0) prefs().SetInt(keys::kSelectedPlane, plane);
        // A constructor cannot return a failure, so the pointers stay null here and ready()
        // reports it.
        if (!engine.scenes().LoadScene("GamePlay")) return;
        RunSeconds(1.0);
        gm = GameManager::instance.Get();
        ui = UIManager::instance.Get();
        if (!gm || !ui) return;
        ui->CloseInstruction();
        Frames(2);
    }

    bool ready() const { return gm && ui && gm->activePlayer; }
    GameObject& aircraft() const { return *gm->activePlayer; }

    // Puts the aircraft at `at`, nose along `heading`, moving that way at `speed`.
    void Launch(Vec3 at, Vec3 heading, float speed) {
        // The heading may have any length except zero, which cannot be normalised: (0, 0, 2) at
        // speed 50 gives a velocity of (0, 0, 50).
        aircraft().transform().SetPositionAndRotation(at, LookRotation(glm::normalize(heading)));
        if (auto* body = aircraft().GetComponent<Rigidbody>()) body->SetVelocity(glm::normalize(heading) * speed);
    }
};

}  // namespace sky::test
