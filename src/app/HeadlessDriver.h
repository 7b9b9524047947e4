#pragma once

#include <functional>
#include <string_view>

#include "app/CommandLine.h"

namespace sky {

class Engine;

// Runs the game with no window and no sound device at a fixed frame rate: a
// script, the built-in demo, or the plain game until it quits or is interrupted.
// `eachFrame` runs after every frame (the frame watchdog's beat). Returns the
// process exit code.
using CommandHook = std::function<void(std::string_view where, std::string_view source)>;
int RunHeadless(Engine& engine, const CommandLine& options, const std::function<void()>& eachFrame = {},
                const CommandHook& commandHook = {});

// SIGTERM and SIGINT (a service manager, a closing terminal, Ctrl+C) end a run
// before its next frame; the caller then saves and exits as on a quit. Installed
// before the window opens, so SDL leaves them to us.
void CatchStopSignals();
// The signal that asked to stop, or 0.
int StopSignal();
// The exit code once a run ended: `code` for a finished run or a plain game
// stopped by a signal (0), kInterruptedScript for a script or the demo cut short.
// Says on stderr which signal stopped it.
inline constexpr int kInterruptedScript = 5;
int StoppedCode(int code, bool scripted);

// The demo a newcomer sees from ./play.sh with no display.
extern const std::string_view kDemoScript;

}  // namespace sky
