/*
 * Turns the aircraft's trigger contacts into game progress: the tag of the object touched picks
 * one handler, and an object with some other tag is ignored. Checkpoints switch themselves off,
 * reveal the next one and raise the counter, while missions record the win in the shared
 * GameManager and close their objectives in the shared UIManager. Handlers check those singletons
 * before use, so a scene without one skips that part and still switches the touched object off.
 */
#include "game/flight/CollectCheckpoint.h"

#include "engine/physics/Collider.h"
#include "game/flight/ActiveNext.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"

namespace sky {

namespace {

// An index past the end gives an empty reference: Mission4 asks for index 3, so a list of three
// entries yields nothing instead of an out-of-range read.
Ref<GameObject> Entry(const std::vector<Ref<GameObject>>& list, std::size_t index) {
    return index < list.size() ? list[index] : Ref<GameObject>();
}

void Reveal(GameObject& point) {
    if (auto* next = point.GetComponent<ActiveNext>()) next->ActivateNext();
}

}  // namespace

void CollectCheckpoint::Reflect(ClassBuilder<CollectCheckpoint>& c) {
    c.Field("audiosource", &CollectCheckpoint::audiosource);
    c.Field("DingSound", &CollectCheckpoint::DingSound);
}

void CollectCheckpoint::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    // The tag is copied up front because a handler may destroy the object, and the comparisons
    // after it still run.
    const std::string tag = object.tag();
    if (tag == "Checkpoint") Checkpoint(object);
    if (tag == "FinishPoint") FinishPoint(object);
    if (tag == "Mission1") Mission(object, 0);
    if (tag == "Mission2") Mission(object, 1);
    if (tag == "Mission3") Mission(object, 2);
    if (tag == "Mission4") Mission(object, 3);
    if (tag == "OpenWorldCheckPoint") OpenWorldCheckPoint(object);
}

void CollectCheckpoint::CountCheckpoint() {
    UIManager* ui = UIManager::instance.Get();
    if (!ui) return;
    ++ui->checkpointCounter;
    ui->updateCheckPointCounter();
}

void CollectCheckpoint::Checkpoint(GameObject& point) {
    if (GameManager* gm = GameManager::instance.Get()) gm->onConfettis();
    point.SetActive(false);
    Reveal(point);
    // A sound still playing is not restarted, but the checkpoint is counted all the same.
    if (audiosource && !audiosource->isPlaying()) audiosource->Play();
    CountCheckpoint();
}

void CollectCheckpoint::FinishPoint(GameObject& point) {
    CountCheckpoint();
    if (GameManager* gm = GameManager::instance.Get()) gm->WaitForCutscene();
    point.SetActive(false);
}

void CollectCheckpoint::MissionCompleted(GameObject& trigger) {
    if (GameManager* gm = GameManager::instance.Get()) {
        gm->GameWin = true;
        SetActive(gm->CompleteWinPa, true);
        // A mission flown home stops its clock, so it cannot fail afterwards.
        gm->StopMissionCountdown();
    }
    trigger.SetActive(false);
}

void CollectCheckpoint::Mission(GameObject& trigger, int index) {
    const auto i = static_cast<std::size_t>(index);
    GameManager* gm = GameManager::instance.Get();
    UIManager* ui = UIManager::instance.Get();
    const std::vector<Ref<GameObject>> missions = gm ? gm->OpenWorldMission : std::vector<Ref<GameObject>>{};
    MissionCompleted(trigger);
    // Indices 0 to 2 close their own objective and return here; index 3 goes on to load the menu.
    if (index < 3) {
        SetActive(Entry(missions, i), false);
        if (ui) {
            SetActive(ui->OPMissionObjectivePanel, false);
            SetActive(Entry(ui->OPMissionObjectives, i), false);
        }
        // The first mission's trigger carries a mini-map marker.
        if (index == 0) engine().Destroy(trigger);
        return;
    }
    // The last mission ends the open-world visit; the steps after the load request still run.
    engine().Destroy(trigger);
    if (gm) SetActive(gm->ExitInPlanebtnObj, true);
    SetActive(Entry(missions, i), false);
    engine().scenes().LoadScene("MainMenu");
    if (ui) SetActive(Entry(ui->OPMissionObjectives, i), false);
}

void CollectCheckpoint::OpenWorldCheckPoint(GameObject& point) {
    point.SetActive(false);
    // Reveal finds the next point through this point's own component, so it comes before the
    // Destroy below.
    Reveal(point);
    if (audiosource && !audiosource->isPlaying()) audiosource->PlayOneShot(DingSound);
    CountCheckpoint();
    engine().Destroy(point);
}

}  // namespace sky
