/*
 * Runs a script, the demo or the open-ended game without a window, and turns SIGINT and SIGTERM
 * into an orderly end. The handler only records the signal; the frame loops poll it, and
 * StoppedCode then picks the message and exit code. The windowed loops in main.cpp poll the same
 * flag through StopSignal.
 */
#include "app/HeadlessDriver.h"

#include <csignal>
#include <iostream>

#include "app/EngineScriptHost.h"
#include "app/script/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "game/flight/Autopilot.h"

namespace sky {
namespace {

// A handler may interrupt any instruction, so it is limited to storing into this type. Signal
// numbers are positive, which leaves 0 to mean none.
volatile std::sig_atomic_t gInterrupted = 0;

// Seen by the loop (or a script's frames) before the next frame; the caller then
// saves and exits as on a quit.
void OnSignal(int signal) { gInterrupted = signal; }

}  // namespace

void CatchStopSignals() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

int StopSignal() { return gInterrupted; }

// After SIGTERM a script's code 0 becomes 5, while a plain game returns 0; with no signal, `code`
// passes through unchanged.
int StoppedCode(int code, bool scripted) {
    if (gInterrupted == 0) return code;
    std::cerr << "skyborne: stopped by " << (gInterrupted == SIGTERM ? "SIGTERM" : "SIGINT") << "; saving progress"
              << (scripted ? "; the script did not finish" : "") << "\n";
    return scripted ? kInterruptedScript : 0;
}

int RunHeadless(Engine& engine, const CommandLine& options, const std::function<void()>& eachFrame,
                const CommandHook& commandHook) {
    CatchStopSignals();
    const auto Stopped = [&options](int code) { return StoppedCode(code, options.script || options.demo); };
    EngineScriptHost::Hooks hooks;
    hooks.shouldStop = [] { return gInterrupted != 0; };
    hooks.afterFrame = eachFrame;
    hooks.autopilot = [&engine](bool on) { return SwitchAutopilot(engine, on); };
    hooks.beginCommand = commandHook;
    EngineScriptHost host(engine, options.fps, hooks);
    script::ScriptRunner runner(host);
    // A script wins over the demo when both are set.
    if (options.script) return Stopped(script::ExitCode(runner.RunFile(options.script->string())));
    if (options.demo) return Stopped(script::ExitCode(runner.Run(kDemoScript, "demo")));

    std::cerr << "skyborne: running headless at " << options.fps << " frames per second; Ctrl+C stops\n";
    // Tested between frames only, so a signal during a frame lets that frame and its `eachFrame`
    // finish.
    while (!gInterrupted && !engine.device().quitRequested()) {
        engine.Frame(1.0 / options.fps);
        if (eachFrame) eachFrame();
    }
    return Stopped(0);
}

}  // namespace sky
