#include "app/HeadlessDriver.h"

#include <csignal>
#include <iostream>

#include "app/EngineScriptHost.h"
#include "app/script/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "game/flight/Autopilot.h"

namespace sky {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void OnSignal(int) { gInterrupted = 1; }

}  // namespace

int RunHeadless(Engine& engine, const CommandLine& options, const std::function<void()>& eachFrame) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    EngineScriptHost::Hooks hooks;
    hooks.shouldStop = [] { return gInterrupted != 0; };
    hooks.afterFrame = eachFrame;
    hooks.autopilot = [&engine](bool on) { return SwitchAutopilot(engine, on); };
    EngineScriptHost host(engine, options.fps, hooks);
    script::ScriptRunner runner(host);
    if (options.script) return script::ExitCode(runner.RunFile(options.script->string()));
    if (options.demo) return script::ExitCode(runner.Run(kDemoScript, "demo"));

    std::cerr << "skyborne: running headless at " << options.fps << " frames per second; Ctrl+C stops\n";
    while (!gInterrupted && !engine.device().quitRequested()) {
        engine.Frame(1.0 / options.fps);
        if (eachFrame) eachFrame();
    }
    return 0;
}

}  // namespace sky
