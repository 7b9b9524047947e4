#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesStore.h"

namespace sky::test {

// A plain fixture that owns an engine and steps it: game or real time, the clock,
// the network and input, and reads back the log.
class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    TestWorld() { engine.log().SetEcho(false, false); }

    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    // Runs frames of real time; with time scale 1 game time follows.
    void RunSeconds(double seconds, double dt = kFrame) {
        const int n = static_cast<int>(seconds / dt + 0.5);
        Frames(n, dt);
    }
    GameObject& Create(std::string name, Transform* parent = nullptr) {
        return engine.CreateObject(std::move(name), parent);
    }
    bool Logged(const std::string& line) const { return engine_log().Contains(line); }

    void SetClock(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        engine.clock().Set(DateTime::FromCivil(y, mo, d, h, mi, s));
    }
    void SetOnline(bool online) {
        engine.device().SetInternetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                       : NetworkReachability::NotReachable);
    }
    Input& input() { return engine.input(); }
    PreferencesStore& prefs() { return engine.prefs(); }

    Engine engine;

private:
    const Log& engine_log() const { return const_cast<Engine&>(engine).log(); }
};

}  // namespace sky::test
