// autopilot_soak: flies every level of every mode on the autopilot, over and over,
// in one engine with a real store on disk, until the given game time has passed.
// Fails (exit 1) when memory grows past --growth times what it was after the
// first game hour, when anything logs an error, or when the store's file does not
// pass SQLite's integrity check after a level.
//
//   autopilot_soak [--hours H] [--data-dir DIR] [--growth G]
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/audio/StandardClips.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/GameModes.h"
#include "game/core/PrefsKeys.h"
#include "game/flight/Autopilot.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "scenes/GameScenes.h"
#include "scenes/levels/LevelCheck.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Options {
    double hours = 24.0;
    double growth = 1.3;
    std::filesystem::path dataDir;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--hours")
            o.hours = std::atof(value);
        else if (name == "--growth")
            o.growth = std::atof(value);
        else if (name == "--data-dir")
            o.dataDir = value;
        else
            return false;
    }
    if ((argc - 1) % 2 != 0 || !(o.hours > 0.0) || !(o.growth >= 1.0)) return false;
    if (o.dataDir.empty())
        o.dataDir = std::filesystem::temp_directory_path() / ("sky-soak-" + std::to_string(getpid()));
    return true;
}

double RssMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// SQLite's own check of the file as the game left it after its flush.
std::string CheckStoreFile(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(st, 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "?";
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return verdict;
}

// The store keeps its file locked while open: close it as an exit would, check the
// file, and open it again as the next start would, with every value still there.
std::string ReopenStore(sky::Engine& engine, const std::filesystem::path& dataDir) {
    const auto before = engine.prefs().Entries();
    if (!engine.prefs().Close()) return "the final flush failed";
    if (std::string verdict = CheckStoreFile(dataDir / sky::PreferencesStore::kFileName); verdict != "ok")
        return "integrity check: " + verdict;
    auto opened = sky::PreferencesStore::Open(dataDir, engine.log());
    if (!opened) return "reopen failed: " + opened.error;
    if (opened.store->Entries() != before) return "the values read back differ from those saved";
    engine.SetPrefs(std::move(opened.store));
    return "";
}

void Frames(sky::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
}

// One level from its start until it is won, lost or its clock has long run out.
const char* FlyLevel(sky::Engine& engine, int mode, int level) {
    namespace keys = sky::keys;
    engine.prefs().SetInt(keys::kMode, mode);
    engine.prefs().SetInt(keys::kCurrentLevel, level);
    engine.prefs().SetInt(keys::kSelectedPlane, mode == sky::modes::kPrivateAircraft ? level % 3 : level % 10);
    if (!engine.scenes().LoadScene("GamePlay")) return "not loaded";
    Frames(engine, 60);
    sky::UIManager* ui = sky::UIManager::instance.Get();
    sky::GameManager* gm = sky::GameManager::instance.Get();
    if (!ui || !gm) return "no level managers";
    ui->CloseInstruction();
    Frames(engine, 1);
    if (mode == sky::modes::kOpenWorld) {
        gm->dummyPlane = 0;  // the first parked plane, wherever the level starts the pilot
        gm->PlaneEnter();
    }
    Frames(engine, 1);
    if (!sky::SwitchAutopilot(engine, true)) return "no autopilot";
    const double limit = std::min(gm->levelTime, 600.0f) + 15.0;
    gm = nullptr;  // gone with the scene once the level ends
    for (double t = 0.0; t < limit; t += 6 * kFrame) {
        Frames(engine, 6);
        // The last level of a mode may leave for the menus on its own.
        ui = sky::UIManager::instance.Get();
        if (!ui) return engine.scenes().activeName() == "GamePlay" ? "no level managers" : "left for the menus";
        if (ui->gameWinDialogue && ui->gameWinDialogue->activeInHierarchy()) return "won";
        if (ui->gameOverDialogue && ui->gameOverDialogue->activeInHierarchy()) return "lost";
    }
    return "out of time";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: autopilot_soak [--hours H>0] [--data-dir DIR] [--growth G>=1]\n");
        return 2;
    }
    sky::Engine engine;
    engine.log().SetEcho(false, false);
    sky::clips::RegisterStandardClips(engine.audio());
    auto opened = sky::PreferencesStore::Open(options.dataDir, engine.log());
    if (!opened) {
        std::fprintf(stderr, "autopilot_soak: %s\n", opened.error.c_str());
        return 2;
    }
    engine.SetPrefs(std::move(opened.store));
    sky::RegisterGameScenes(engine);
    const auto started = std::chrono::steady_clock::now();
    const double goal = options.hours * 3600.0;
    double rssAfterHour = 0.0;
    int flights = 0, won = 0, faults = 0, reportedHour = 0;
    std::map<std::string, int> outcomes;
    const sky::Log& log = engine.log();
    while (engine.time().time() < goal && faults == 0) {
        for (int mode = sky::modes::kFreeFlight;
             mode <= sky::modes::kPrivateAircraft && faults == 0 && engine.time().time() < goal; ++mode) {
            for (int level = 0; level < sky::levels::LevelCountOf(mode) && faults == 0 && engine.time().time() < goal;
                 ++level) {
                const std::size_t from = log.Size();
                const std::string outcome = FlyLevel(engine, mode, level);
                ++flights;
                won += outcome == "won";
                ++outcomes[outcome];
                if (outcome != "won" && flights <= 200)
                    std::printf("mode %d level %d: %s\n", mode, level + 1, outcome.c_str());
                // Counted over every line written; only the recent ones can be shown.
                faults += static_cast<int>(log.CountErrors(from));
                log.ForEach(from, [&](const sky::LogLine& line) {
                    if (line.level == sky::LogLevel::Error)
                        std::printf("mode %d level %d: error: %s\n", mode, level + 1, line.text.c_str());
                });
                if (const std::string verdict = ReopenStore(engine, options.dataDir); !verdict.empty()) {
                    std::printf("mode %d level %d: store: %s\n", mode, level + 1, verdict.c_str());
                    ++faults;
                }
                const double gameHours = engine.time().time() / 3600.0;
                if (rssAfterHour == 0.0 && gameHours >= 1.0) rssAfterHour = RssMegabytes();
                if (static_cast<int>(gameHours) > reportedHour) {
                    reportedHour = static_cast<int>(gameHours);
                    const double real =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                    std::printf("game %2d h  real %7.1f s  flights %5d (won %5d)  rss %.1f MB\n", reportedHour, real,
                                flights, won, RssMegabytes());
                    std::fflush(stdout);
                }
            }
        }
    }
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double rssEnd = RssMegabytes();
    std::printf(
        "done: %.2f h of game time in %.1f min real, %d flights (%d won), rss after 1 h %.1f MB, at end %.1f MB\n",
        engine.time().time() / 3600.0, real / 60.0, flights, won, rssAfterHour, rssEnd);
    for (const auto& [outcome, count] : outcomes) std::printf("  %5d %s\n", count, outcome.c_str());
    if (rssAfterHour > 0.0 && rssEnd > options.growth * rssAfterHour) {
        std::printf("memory grew %.2fx, over %.2fx\n", rssEnd / rssAfterHour, options.growth);
        ++faults;
    }
    std::printf("%s\n", faults == 0 ? "soak passed" : "soak FAILED");
    return faults == 0 ? 0 : 1;
}
