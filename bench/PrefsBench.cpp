/*
 * Times reads and durable flushes of the preferences store when it holds about as much as a played
 * save. The three read benchmarks construct a store from a log alone and time one lookup per pass:
 * a present int, an absent key and a string. The flush benchmark opens a store on a scratch
 * directory and times Flush by the wall clock, with the key changes themselves kept out of the
 * timing.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

// Roughly a played-through save: a few hundred keys of the usual shapes.
void FillLikeASave(sky::PreferencesStore& store) {
    // Five keys a pass, all distinct because i is in every name: 40 passes give 200 keys, and the
    // three after the loop make 203.
    for (int i = 0; i < 40; ++i) {
        store.SetInt("Gun" + std::to_string(i % 10) + "Skin" + std::to_string(i), 1);
        store.SetInt("Mission" + std::to_string(i) + "Done", 2);
        store.SetInt("Plane" + std::to_string(i), 1);
        store.SetInt("TalentLevelNumber" + std::to_string(i), 3);
        store.SetInt("Gun" + std::to_string(i) + "Damage", 4);
    }
    store.SetInt("Points", 123456);
    store.SetFloat("MusicVolume", 0.8f);
    store.SetString("ClaimedDays", "1110000");
}

void BM_GetInt(benchmark::State& state) {
    sky::Log log;
    sky::PreferencesStore store(log);
    FillLikeASave(store);
    // Built before the loop, so that making the string from the literal is not timed.
    const std::string key = "UnLockLevelsMode2";
    store.SetInt(key, 7);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_GetInt);

void BM_GetIntAbsent(benchmark::State& state) {
    sky::Log log;
    sky::PreferencesStore store(log);
    FillLikeASave(store);
    // The fill writes Gun9Damage and Gun9Skin9 but not this name, so every lookup misses.
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Gun9Magzine"));
}
BENCHMARK(BM_GetIntAbsent);

void BM_GetString(benchmark::State& state) {
    sky::Log log;
    sky::PreferencesStore store(log);
    FillLikeASave(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString("ClaimedDays"));
}
BENCHMARK(BM_GetString);

// A durable flush of 100 changed keys into a real file (fsync included).
void BM_Flush100ChangedKeys(benchmark::State& state) {
    // The process id keeps runs going on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("sky-prefs-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    sky::Log log;
    {
        auto opened = sky::PreferencesStore::Open(dir, log);
        if (!opened) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        sky::PreferencesStore& store = *opened.store;
        FillLikeASave(store);
        // Writes the fill out before timing starts, so that it does not count towards the first
        // measured flush.
        if (!store.Flush()) {
            state.SkipWithError("flush failed");
            return;
        }
        std::vector<std::string> keys;
        // The fill already holds the first 40 of these; the other 60 are new on the first pass and
        // changed after that.
        for (int i = 0; i < 100; ++i) keys.push_back("Mission" + std::to_string(i) + "Done");
        int value = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // A new number each pass makes all 100 keys differ from what was last flushed.
            ++value;
            for (const std::string& key : keys) store.SetInt(key, value);
            state.ResumeTiming();
            if (!store.Flush()) {
                state.SkipWithError("flush failed");
                break;
            }
        }
    }
    fs::remove_all(dir);
}
// Waiting for the disk uses hardly any CPU time, so only real time shows the cost.
BENCHMARK(BM_Flush100ChangedKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
