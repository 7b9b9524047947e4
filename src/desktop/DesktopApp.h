#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/FrameLog.h"

namespace sky {
class Engine;
class GameObject;
}  // namespace sky

namespace sky::desktop {

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    std::optional<int> x;  // the window's position; centred when not given
    std::optional<int> y;
    // F1's developer tools and their debug actions (on in debug builds, else by --dev).
    bool devTools = false;
    bool vsync = true;
    bool fullscreen = false;
    // A script drives the frames: the player's devices do not write the input, and
    // frames run as fast as the machine draws them.
    bool scripted = false;
    // Gamepad mapping files in SDL's text format, read at start where they exist
    // (SDL's own SDL_GAMECONTROLLERCONFIG_FILE is read as well).
    std::vector<std::string> controllerMappings;
};

// The game in a window: SDL2 for the window and the devices, OpenGL 3.3 for the
// world and the UI, OpenAL for the sound, the developer tools on F1 and fullscreen
// on F11. One per process; the engine must outlive it.
class DesktopApp {
public:
    // Null, with the reason in `error`, when no window can be opened (no display).
    static std::unique_ptr<DesktopApp> Open(Engine& engine, const DesktopOptions& options, std::string& error);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Plays until the window closes or the game quits: real frame times (clamped),
    // and frames of no time while the window is in the background. Returns the exit code.
    int Run();

    // One frame of the main loop: events, the engine's frame, drawing and sound.
    // Returns false once the window was closed or the game quit.
    bool Step();

    // For a script after each engine frame: window events, drawing, and the frame's sound.
    void AfterScriptedFrame();
    // Writes the current frame as a PNG.
    [[nodiscard]] bool Screenshot(const std::string& file, std::string& error);
    bool closeRequested() const;
    // The window's size and position when not fullscreen, to be remembered.
    struct Placement {
        std::optional<int> x, y;  // unknown while fullscreen and never placed
        int width = 0, height = 0;
    };
    Placement WindowPlacement() const;
    // The F1 developer tools, shown or hidden as with the key, inspecting `select` when given.
    void ShowDeveloperTools(bool shown, const GameObject* select = nullptr);

    // Seconds from Open to the first frame on screen (0 until it is drawn).
    double firstFrameSeconds() const;
    // Frames shown per second of wall time since the first one (engine, drawing and swap).
    double averageFps() const;
    // Every frame's wall time (events, the engine, drawing and the swap), per scene.
    const FrameLog& frameLog() const;

private:
    struct Impl;
    explicit DesktopApp(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sky::desktop
