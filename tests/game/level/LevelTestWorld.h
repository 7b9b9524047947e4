/*
 * Builds a play scene in code, so level tests can run the real managers without loading content.
 * Build creates the objects inside one Construct call and links them to GameManager, UIManager and
 * Timer. Start stores the mode, level and plane, calls Build and runs half a second; Play then
 * carries on past the instruction screen. Tests adjust the public numbers before that and
 * afterwards reach the scene through gm, ui, timer and the lookup helpers. Those pointers are null
 * until Build has run.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Environment.h"
#include "engine/ui/Text.h"
#include "game/core/PrefsKeys.h"
#include "game/flight/AudioSwitching.h"
#include "game/level/CamStats.h"
#include "game/level/GameManager.h"
#include "game/level/LevelStats.h"
#include "game/level/LevelsData.h"
#include "game/level/LevelsManager.h"
#include "game/level/Timer.h"
#include "game/level/UIManager.h"
#include "support/TestWorld.h"

namespace sky::test {

// A small play scene: the controller object, six containers of `levelsPerMode`
// levels (each with `objectives` objectives), ten planes and the panels the
// screens switch. Stored keys are set before Build().
class LevelTestWorld : public TestWorld {
public:
    // These four are read while Build runs, so a change made afterwards has no effect on the
    // levels.
    int levelsPerMode = 30;
    // Used for modes other than 2. Mode 2 levels get no objective objects, just a fixed checkpoint
    // total of 4.
    int objectives = 2;
    // Mode 2 adds the level index to this, so its level 5 is worth 105 with the default; the other
    // modes use it as it is.
    int levelPoints = 100;
    // Given to levels outside mode 2; LevelsData gets no time here.
    float levelTime = 120.0f;

    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    Timer* timer = nullptr;
    std::vector<GameObject*> containers;  // by mode - 1

    void Build() {
        // One Construct call spans the whole scene, because the managers refer to panels, texts
        // and containers that are created after them.
        engine.Construct([this] {
            GameObject& envObject = Create("Environment");
            envObject.AddComponent<Environment>();
            GameObject& controller = Create("GameManager");
            gm = &controller.AddComponent<GameManager>();
            ui = &controller.AddComponent<UIManager>();
            timer = &controller.AddComponent<Timer>();
            auto& click = controller.AddComponent<AudioSource>();
            // Keeps the click source from playing by itself when the scene starts.
            click.playOnAwake = false;
            ui->gm = *gm;
            ui->myAudio = click;
            ui->gameWin = "win";
            ui->gameLose = "lose";
            ui->coinsSound = "coin";
            timer->UI = *ui;
            for (int i = 0; i < 5; ++i) gm->skyboxs.push_back(SkyMaterial{.name = "sky" + std::to_string(i)});
            for (const char* name :
                 {"instructionDialogue", "gamePlayDialogue", "initialStory", "gameWinDialogue", "gameOverDialogue",
                  "loadingDialogue", "pauseDialogue", "nextButton", "okButton", "rainEffect", "mainCamera",
                  "MainCamera", "openWorldPausepauseDialogue", "TPPpauseDialogue"}) {
                GameObject& panel = Create(name);
                // Two entries differ only in case: "mainCamera" starts off and "MainCamera" starts
                // on. Lookups are case-sensitive, so the two are separate objects.
                panel.SetActive(std::string(name) == "MainCamera" || std::string(name) == "nextButton");
                panels.push_back(panel);
            }
            // These lookups must follow the loop above; before it the panel list is empty and
            // Panel would return null.
            ui->instructionDialogue = Panel("instructionDialogue");
            ui->gamePlayDialogue = Panel("gamePlayDialogue");
            ui->initialStory = Panel("initialStory");
            ui->gameWinDialogue = Panel("gameWinDialogue");
            ui->gameOverDialogue = Panel("gameOverDialogue");
            ui->loadingDialogue = Panel("loadingDialogue");
            ui->pauseDialogue = Panel("pauseDialogue");
            ui->nextButton = Panel("nextButton");
            ui->mainCamera = Panel("mainCamera");
            ui->openWorldPausepauseDialogue = Panel("openWorldPausepauseDialogue");
            ui->TPPpauseDialogue = Panel("TPPpauseDialogue");
            gm->okButton = Panel("okButton");
            gm->rainEffect = Panel("rainEffect");
            gm->MainCamera = Panel("MainCamera");
            ui->instructionText = MakeText("instructionText");
            ui->InGameMissionText = MakeText("InGameMissionText");
            ui->TotalcheckpointText = MakeText("TotalcheckpointText");
            ui->crashText = MakeText("crashText");
            ui->TotalScore = MakeText("TotalScore");
            ui->LevelEarnedScore = MakeText("LevelEarnedScore");
            ui->levelNo = MakeText("levelNo");
            timer->timerText = MakeText("timerText");
            // The order matters because the reason is picked by position. Running out of time is
            // expected to show "time", the fourth entry.
            ui->crashReasons = {"take-off", "sea", "ring", "time", "cargo", "city", "mountain", "hurdles", "ground"};

            GameObject& music = Create("AudioManagerObject");
            auto& switcher = music.AddComponent<AudioSwitching>();
            GameObject& track = Create("backgroundMusic", &music.transform());
            auto& source = track.AddComponent<AudioSource>();
            // The same clip name as classicBackgroundMusic below, so the scene begins with the
            // classic track loaded.
            source.clip = "music_classic";
            switcher.backgroundMusic = source;
            ui->BMAudioSoure = track;
            // The music object starts off, which also silences the track parented under it.
            music.SetActive(false);
            gm->AudioManagerObject = music;
            gm->audioManager = switcher;
            gm->classicBackgroundMusic = "music_classic";
            gm->partyBgMusic = "music_party";
            gm->favouritebgMusic = "music_favourite";

            GameObject& pilot = Create("PlayerPilotObject");
            pilot.SetActive(false);
            gm->PlayerPilotObject = pilot;
            // Ten planes, so selected-plane values 0 to 9 have an object. They start off, leaving
            // it to the code under test to show one.
            for (int p = 0; p < 10; ++p) {
                GameObject& plane = Create("Planes" + std::to_string(p));
                Create("Arrow", &plane.transform());
                Create("CameraTarget", &plane.transform()).AddComponent<CamStats>();
                plane.SetActive(false);
                gm->Planes.push_back(plane);
            }
            for (int c = 0; c < 3; ++c) {
                GameObject& cut = Create("cutscenes" + std::to_string(c));
                cut.SetActive(false);
                gm->cutscenes.push_back(cut);
                GameObject& landing = Create("Landingcutscenes" + std::to_string(c));
                landing.SetActive(false);
                gm->Landingcutscenes.push_back(landing);
            }
            // Indexed by mode - 1. The spelling is uneven, with "Levels" in the first two names
            // and "Level" in the rest.
            const char* names[] = {"Levels", "LevelsMode2", "LevelMode3", "LevelMode4", "LevelMode5", "LevelMode6"};
            for (int mode = 1; mode <= 6; ++mode) {
                GameObject& container = Create(names[mode - 1]);
                if (mode == 2) container.AddComponent<LevelsManager>();
                for (int l = 0; l < levelsPerMode; ++l) {
                    // Names count from 1 while the stored level and the instruction texts count
                    // from 0: level index 0 is "Level1" with "career 0" or "mode 1 level 0".
                    GameObject& level = Create("Level" + std::to_string(l + 1), &container.transform());
                    GameObject& start = Create("startPoint", &level.transform());
                    // The position encodes its origin: mode 3, level index 7 starts at (3, 2, 7),
                    // so a test can tell from a position which level's start point was used.
                    start.transform().SetPosition({static_cast<float>(mode), 2.0f, static_cast<float>(l)});
                    if (mode == 2) {
                        auto& data = level.AddComponent<LevelsData>();
                        data.playerPosition = start;
                        data.instructions = "career " + std::to_string(l);
                        data.points = levelPoints + l;
                        data.totalCheckpoints = 4;
                        // Zero-based indexes, so these are the objects named Level6, Level8,
                        // Level18 and Level25.
                        data.isLandingLevel = l == 5 || l == 7 || l == 17 || l == 24;
                    } else {
                        auto& stats = level.AddComponent<LevelStats>();
                        stats.startPoint = start;
                        stats.instructions = "mode " + std::to_string(mode) + " level " + std::to_string(l);
                        stats.levelTime = levelTime;
                        stats.points = levelPoints;
                        for (int o = 0; o < objectives; ++o) {
                            GameObject& objective = Create("objectives" + std::to_string(o), &level.transform());
                            // Objectives start off, so one that is found active was switched on
                            // during play.
                            objective.SetActive(false);
                            stats.objectives.push_back(objective);
                        }
                    }
                    // Open-world levels stay on under their container, as the play scene builds them.
                    level.SetActive(mode == 4);
                }
                // With the container off, even the mode 4 levels that are on themselves stay
                // inactive in the scene until it is switched on.
                container.SetActive(false);
                containers.push_back(&container);
            }
            gm->Levels = *containers[0];
            gm->LevelsMode2 = *containers[1];
            gm->LevelMode3 = *containers[2];
            gm->LevelMode4 = *containers[3];
            gm->LevelMode5 = *containers[4];
            gm->LevelMode6 = *containers[5];
        });
    }

    // Stored mode, level and plane, then the scene, run through both start steps.
    void Start(int mode, int level, int plane = 0) {
        // The keys go in before Build because components may read them as soon as they are
        // constructed; storing them later could start the wrong level.
        prefs().SetInt(keys::kMode, mode);
        prefs().SetInt(keys::kCurrentLevel, level);
        prefs().SetInt(keys::kSelectedPlane, plane);
        Build();
        RunSeconds(0.5);
    }
    // Runs until the instructions are typed, then closes them.
    void Play() {
        // Three seconds is meant to cover the typing of the short instruction texts made in Build;
        // a much longer text would need more time before the close.
        RunSeconds(3.0);
        ui->CloseInstruction();
        Frames(1);
    }

    // Finds a panel by its exact name among those made in Build, skipping references that have
    // become empty. Returns null when nothing matches.
    GameObject* Panel(const std::string& name) const {
        for (const Ref<GameObject>& p : panels) {
            if (p && p->name() == name) return p.Get();
        }
        return nullptr;
    }
    // Looks at the panel's own switch, which is enough because panels are created without a
    // parent. An unknown name also gives false, so a check that something is hidden depends on the
    // spelling.
    bool Shown(const std::string& name) const {
        GameObject* p = Panel(name);
        return p && p->activeSelf();
    }
    std::string TextOf(const Ref<Text>& text) const { return text ? text->text : std::string("<none>"); }
    // Needs the Environment object from Build, as the result of Find is dereferenced at once.
    const SkyMaterial& Sky() { return Environment::Find(engine)->sky; }

private:
    Text& MakeText(const std::string& name) { return Create(name).AddComponent<Text>(); }
    std::vector<Ref<GameObject>> panels;
};

}  // namespace sky::test
