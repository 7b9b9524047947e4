#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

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
    GameObject& Create(std::string name, Transform* parent = nullptr) { return engine.CreateObject(std::move(name), parent); }
    bool Logged(const std::string& line) const { return engine_log().Contains(line); }

    Engine engine;

private:
    const Log& engine_log() const { return const_cast<Engine&>(engine).log(); }
};

}  // namespace sky::test
