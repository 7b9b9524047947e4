/*
 * Gives automation scripts their hands and eyes on a live engine. A script runner holds the host
 * and calls its overrides: some act on the game, RunFrames lets time pass, and the const readers
 * report what came of it. Whatever differs between a windowed and a headless run comes in through
 * Hooks, filled by the driver before it builds the host. One engine reference and one frame rate
 * serve the host for its whole life.
 */
#pragma once

#include <functional>
#include <string>

#include "app/script/ScriptHost.h"
#include "engine/input/InputBindings.h"

namespace sky {

// Only references and pointers to these appear below, so declarations are enough and the engine's
// own headers stay out of this one.
class Engine;
class GameObject;
class Button;

// The automation language bound to a running engine. Each frame advances the real
// clock by exactly 1/fps, with or without a window, so a script behaves the same
// headless and windowed.
class EngineScriptHost final : public script::ScriptHost {
public:
    // A hook left unset is an empty std::function, and calling that throws std::bad_function_call,
    // so test each before use as BeginCommand does. The headless driver, for one, sets no
    // screenshot. Hooks that capture by reference need their targets to outlive the host.
    struct Hooks {
        // Runs after each frame: the window draws and polls here.
        std::function<void()> afterFrame;
        // Writes the last drawn frame; empty headless.
        std::function<bool(const std::string& file, std::string& error)> screenshot;
        // Switches the autopilot; empty while the game has none.
        std::function<bool(bool on)> autopilot;
        // True when the game or the window asked to stop.
        std::function<bool()> shouldStop;
        // Before each command, with its line as written.
        std::function<void(std::string_view where, std::string_view source)> beginCommand;
    };

    // Keeps a reference to the engine, which must outlive the host. `fps` is a divisor, so it must
    // be above zero: 50 gives steps of 0.02 s.
    EngineScriptHost(Engine& engine, double fps, Hooks hooks = {});

    void BeginScript() override;
    // Both views are lent for the length of the call; a hook that keeps the text must copy it, as
    // the one in main.cpp does by building a std::string.
    void BeginCommand(std::string_view where, std::string_view source) override {
        if (hooks_.beginCommand) hooks_.beginCommand(where, source);
    }
    double FramesPerSecond() const override { return fps_; }
    // Counts frames, not seconds: at 60 frames per second, 90 frames are 1.5 s of game time.
    script::ScriptStatus RunFrames(std::int64_t count) override;

    // An absent `arg` and an empty string are different values here, so keep the optional intact
    // when passing it on.
    script::ScriptStatus Press(const std::string& action, const std::optional<std::string>& arg) override;
    script::ScriptStatus Click(const script::ObjectPath& path) override;
    script::ScriptStatus Call(const std::string& action, const std::optional<std::string>& arg) override;
    script::ScriptStatus SlideBound(const std::string& action, double value) override;
    script::ScriptStatus SlideAt(const script::ObjectPath& path, double value) override;
    script::ScriptStatus Input(const script::ObjectPath& path, const std::string& text) override;

    script::ScriptStatus Axis(const std::string& name, double value) override;
    script::ScriptStatus Hold(const std::string& name) override;
    script::ScriptStatus Release(const std::string& name) override;
    script::ScriptStatus Tilt(double x, double y) override;
    // The id ties a finger's down, move and up together, so several touches can overlap; TouchTap
    // needs none.
    script::ScriptStatus TouchDown(int id, double x, double y) override;
    script::ScriptStatus TouchMove(int id, double x, double y) override;
    script::ScriptStatus TouchUp(int id) override;
    script::ScriptStatus TouchTap(double x, double y) override;
    script::ScriptStatus Key(const std::string& name, script::ControlPhase phase) override;
    script::ScriptStatus PadButton(const std::string& name, script::ControlPhase phase) override;
    script::ScriptStatus PadAxis(const std::string& name, double value) override;
    script::ScriptStatus TapLabel(const std::string& label) override;
    script::ScriptStatus TypeText(const std::string& text) override;

    script::ScriptStatus SetNetwork(bool reachable) override;
    script::ScriptStatus SetAppForeground(bool foreground) override;
    script::ScriptStatus SetClock(const script::ClockTime& time) override;
    script::ScriptStatus SetPref(const std::string& key, const script::PrefValue& value) override;
    script::ScriptStatus LoadScene(const std::string& name) override;
    script::ScriptStatus SetAutopilot(bool on) override;
    script::ScriptStatus Screenshot(const std::string& file) override;

    std::string SceneName() const override;
    // ScriptResult leaves room for a failure beside the value, so a path that cannot be read need
    // not pass for a plain false.
    script::ScriptResult<bool> IsActive(const script::ObjectPath& path) const override;
    script::ScriptResult<std::string> Text(const script::ObjectPath& path) const override;
    // Has no error text to give: an empty optional is the only way to say there is no value.
    std::optional<script::PrefValue> ReadPref(script::PrefKind kind, const std::string& key) const override;
    bool LogHasLine(const std::string& line) const override;
    script::ScriptResult<script::ScriptValue> ReadField(const script::FieldRef& field) const override;
    script::ScriptResult<std::vector<std::string>> HiddenControls() const override;

    std::string DumpTree() const override;
    std::string DumpPrefs() const override;
    std::string DumpLog() const override;

private:
    // The pointer is borrowed: the caller must not delete it.
    script::ScriptResult<GameObject*> Resolve(const script::ObjectPath& path) const;
    script::ScriptStatus ClickButton(Button& button, const std::string& what);
    script::ScriptStatus PressControl(ControlKind kind, const std::string& name, script::ControlPhase phase);

    Engine& engine_;
    double fps_;
    Hooks hooks_;
    std::size_t logStart_ = 0;
};

}  // namespace sky
