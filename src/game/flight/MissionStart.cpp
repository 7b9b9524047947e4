/*
 * Carries an open-world mission from its start ring to its running state. Flying in pauses the
 * game and opens the briefing, which ends in Decline or Accept; both resume game time, and only
 * then does the pending re-opening of the ring count down. Accept also retires a mission already
 * under way, and it does so before storing its own number in the level controller's
 * runningMission, because that field tells which mission to retire.
 */
#include "game/flight/MissionStart.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "kits/minimap/MiniMapMarker.h"

namespace sky::flight {

namespace {

constexpr int kMissionTwoChallenge = 8;

// An index outside the list yields an empty Ref instead of reading past the end: with two entries,
// index 2 gives none.
Ref<GameObject> Entry(const std::vector<Ref<GameObject>>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : Ref<GameObject>();
}

// Mission 2 starts somewhere else: the aircraft is put there with its speed kept
// along its new heading, so it flies on from the start position.
void MoveToMissionTwoStart(Engine& engine, const GameManager& gm) {
    GameObject* player = engine.FindWithTag("Player");
    if (!player || !gm.Mission2PlayerPos) return;
    const Transform& to = gm.Mission2PlayerPos->transform();
    Rigidbody* body = player->GetComponent<Rigidbody>();
    // Taken before the move. Only the length counts, so a velocity of (30, 0, 40) becomes 50 along
    // the new heading.
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    player->transform().SetPositionAndRotation(to.position(), to.rotation());
    // A kinematic body gets the new pose but no velocity.
    if (body && !body->isKinematic) body->SetVelocity(to.forward() * speed);
}

// Accepting a mission while another runs gives the other up: its objects and
// objective go, its start ring and its radar mark come back so it can be flown
// again, and the one countdown is handed to the new mission.
void GiveUp(GameManager& gm, int other) {
    if (other < 1 || other > 3 || gm.OpenWorldMission.empty()) return;
    SetActive(Entry(gm.OpenWorldMission, other - 1), false);
    if (UIManager* ui = UIManager::instance.Get()) SetActive(Entry(ui->OPMissionObjectives, other - 1), false);
    const Ref<GameObject> rings[] = {gm.Mission1Ring, gm.Mission2Ring, gm.Mission3Ring};
    GameObject* ring = rings[other - 1].Get();
    if (!ring) return;
    ring->SetActive(true);
    // A HideRing still pending from the old mission's Accept would hide the ring again moments
    // after it came back. Every component is asked because each mission has its own start
    // component type.
    for (const auto& c : ring->components()) c->CancelInvoke("HideRing");
    if (auto* marker = ring->GetComponent<MiniMapMarker>()) marker->SetEnabled(true);
}

}  // namespace

void MissionStart::ShowRing(bool show) const {
    GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    const Ref<GameObject> rings[] = {gm->Mission1Ring, gm->Mission2Ring, gm->Mission3Ring};
    // Mission 2 picks rings[1]; a number outside 1..3 changes nothing.
    if (mission >= 1 && mission <= 3) SetActive(rings[mission - 1], show);
}

void MissionStart::Enter(Component& ring, const Collider& other) const {
    if (!other.gameObject().CompareTag("StuntPlane")) return;
    SetActive(parentPanel, true);
    SetActive(briefing, true);
    ring.engine().time().SetTimeScale(0.0f);
    ShowRing(false);
    ring.Invoke("ReOpenRing", kReopenSeconds);
}

void MissionStart::Decline() const {
    if (GameManager* gm = GameManager::instance.Get()) gm->engine().time().SetTimeScale(1.0f);
    SetActive(parentPanel, false);
    SetActive(briefing, false);
}

void MissionStart::Accept(Component& ring) const {
    Engine& engine = ring.engine();
    if (mission == 2) engine.prefs().SetInt(keys::MissionDone(kMissionTwoChallenge), 1);
    engine.time().SetTimeScale(1.0f);
    SetActive(parentPanel, false);
    SetActive(briefing, false);
    GameManager* gm = GameManager::instance.Get();
    // Has to run while runningMission still holds the old number. Accepting the mission that is
    // already running skips it, so that mission's ring is not brought back.
    if (gm && gm->runningMission != 0 && gm->runningMission != mission) GiveUp(*gm, gm->runningMission);
    if (gm) SetActive(Entry(gm->OpenWorldMission, mission - 1), true);
    if (gm && mission == 2) MoveToMissionTwoStart(engine, *gm);
    if (auto* marker = ring.gameObject().GetComponent<MiniMapMarker>()) marker->SetEnabled(false);
    if (UIManager* ui = UIManager::instance.Get()) {
        SetActive(ui->OPMissionObjectivePanel, true);
        SetActive(Entry(ui->OPMissionObjectives, mission - 1), true);
    }
    if (gm) {
        gm->runningMission = mission;
        gm->TimeDownCounter();
    }
    ring.Invoke("HideRing", kHideSeconds);
}

}  // namespace sky::flight
