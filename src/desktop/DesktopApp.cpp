#include "desktop/DesktopApp.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>

#include "desktop/DevOverlay.h"
#include "desktop/GlApi.h"
#include "desktop/GlShader.h"
#include "desktop/OpenAlBackend.h"
#include "desktop/ResolutionGovernor.h"
#include "desktop/SceneRenderer.h"
#include "desktop/UiPainter.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rendering.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPointer.h"
#include "kits/touch/VirtualButton.h"
#include "kits/touch/VirtualJoystick.h"

namespace sky::desktop {
namespace {

// A remembered position is used only while some display still shows the window's
// top left corner (a monitor unplugged since must not hide the game).
bool OnSomeDisplay(int x, int y) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        if (x >= bounds.x && y >= bounds.y && x < bounds.x + bounds.w - 32 && y < bounds.y + bounds.h - 32) return true;
    }
    return false;
}

using Clock = std::chrono::steady_clock;

// The mouse buttons the game knows; the rest are ignored.
std::optional<UiPointer::MouseButton> MouseButtonOf(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return UiPointer::MouseButton::Left;
    if (button == SDL_BUTTON_RIGHT) return UiPointer::MouseButton::Right;
    if (button == SDL_BUTTON_MIDDLE) return UiPointer::MouseButton::Middle;
    return std::nullopt;
}

constexpr double kLongestFrame = 0.1;                           // a longer hitch plays as 0.1 s, not a jump
[[maybe_unused]] constexpr double kShortestFrame = 1.0 / 60.0;  // the desktop's cap

// glGetString answers NULL on a broken context rather than an empty text.
std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "(unknown)";
}

// True when an opaque image fills the whole screen: nothing of the world would show.
bool HidesWorld(const UiList& ui, Vec2 screen) {
    for (const UiElement& e : ui) {
        if (e.kind != UiElementKind::Image || !e.turns.empty() || e.type == ImageType::Filled) continue;
        if (e.color.a * e.alpha < 0.999f || !e.sprite.empty()) continue;
        const Vec2 size = e.rect.size();
        if (e.rect.min.x <= 0.5f && e.rect.min.y <= 0.5f && size.x >= screen.x - 1.0f && size.y >= screen.y - 1.0f) {
            return true;
        }
    }
    return false;
}

}  // namespace

struct DesktopApp::Impl {
    Engine& engine;
    DesktopOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool imguiSdl = false;
    bool imguiGl = false;
    std::unique_ptr<SceneRenderer> renderer = std::make_unique<SceneRenderer>();
    UiPainter painter;
    DevOverlay overlay;
    OpenAlBackend* sound = nullptr;  // owned by the engine's Audio
    std::vector<SDL_GameController*> pads;
    SDL_Sensor* accelerometer = nullptr;
    bool closed = false;
    bool focused = true;
    bool keysTaken = false;  // a text field or the developer tools have the keyboard
    Clock::time_point opened = Clock::now();
    Clock::time_point last = Clock::now();
    double firstFrame = 0.0;
    Clock::time_point firstShown;
    // Frames per second over the last second.
    double fps = 0.0;
    int fpsFrames = 0;
    Clock::time_point fpsSince = Clock::now();
    std::uint64_t framesDrawn = 0;
    // The window choices of the engine's graphics settings as last applied.
    bool appliedFullscreen = false;
    int appliedSwapInterval = -1;
    FrameLog frames;
    ResolutionGovernor resolution;
    bool fixedScale = false;  // SKY_RENDER_SCALE holds the world's resolution (for measuring)
    bool warming = true;      // the renderer's programs are still being drawn once, one a frame
    // Scenes built so far, and as of the last walk for the meshes: a scene's objects
    // are walked once, not every frame.
    unsigned scenesBuilt = 0;
    unsigned preparedFor = ~0u;
    Clock::time_point lastShown;

    explicit Impl(Engine& e) : engine(e) {}

    Vec2 ScreenSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return Vec2(static_cast<float>(w), static_cast<float>(h));
    }
    UiPointer& pointer() { return engine.pointer(); }

    void HandleEvents(bool player);
    // Of a run of motion events only the last position is hit-tested: a flood of
    // them must not cost a walk of the UI each.
    struct PointerBatch {
        std::optional<Vec2> moved;
        void SettleMove(Impl& app);
    };
    void HandlePointer(const SDL_Event& e, PointerBatch& batch, bool overlayMouse);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void HandleKey(const SDL_Keysym& key, bool player, bool overlayKeys);
    // The player's keys, buttons and axes go to the engine's input as they are;
    // what they mean is the engine's bindings.
    void ForwardControl(const SDL_Event& e, bool keysFree);
    void ConnectPad(int deviceIndex);
    void DisconnectPad(SDL_JoystickID id);
    void UpdateKeyboardOwner();
    void Draw();
    // Follows the settings screen's fullscreen and vsync (F11 flips the setting too).
    void ApplyWindowSettings();
    void ShareScreenSize();
    // Once a scene is built: the meshes of every renderer in it, live or not yet.
    void PrepareScene();
    // After each swap: counts the frame for the figures.
    void Shown();
};

void DesktopApp::Impl::ApplyWindowSettings() {
    const GraphicsSettings& g = engine.graphics();
    if (g.fullscreen != appliedFullscreen) {
        SDL_SetWindowFullscreen(window, g.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        appliedFullscreen = g.fullscreen;
    }
    // A scripted run draws as fast as its clock allows.
    const int interval = g.vsync && !options.scripted ? 1 : 0;
    if (interval != appliedSwapInterval) {
        SDL_GL_SetSwapInterval(interval);
        appliedSwapInterval = interval;
    }
}

void DesktopApp::Impl::Shown() {
    ++framesDrawn;
    const auto now = Clock::now();
    if (firstFrame == 0.0) {
        firstFrame = std::chrono::duration<double>(now - opened).count();
        firstShown = now;
    } else {
        const double seconds = std::chrono::duration<double>(now - lastShown).count();
        // Frames that also warm the renderer up say nothing of the world's cost.
        if (!warming) {
            const float scale = resolution.Add(static_cast<float>(seconds));
            if (!fixedScale) renderer->SetRenderScale(scale);
        }
        frames.Add(seconds, static_cast<std::uint32_t>(renderer->drawCalls()),
                   static_cast<std::uint32_t>(renderer->trianglesDrawn()));
    }
    lastShown = now;
    if (engine.scenes().activeName() != frames.sectionName()) frames.BeginSection(engine.scenes().activeName());
    if (preparedFor != scenesBuilt) {
        preparedFor = scenesBuilt;
        PrepareScene();
    }
    ++fpsFrames;
    const double span = std::chrono::duration<double>(now - fpsSince).count();
    if (span >= 1.0) {
        fps = fpsFrames / span;
        fpsFrames = 0;
        fpsSince = now;
    }
    // After the swap (the next frame draws the back buffer afresh) and after the
    // frame is counted, so the start-up is the time to the first frame alone.
    if (warming) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        warming = renderer->WarmNext(w, h);
        if (!warming && !renderer->warmError().empty()) engine.log().Error("Window: " + renderer->warmError());
    }
}

// The window's size in the units its events come in is the engine's screen: the UI's
// pointer and every screen-space component map through it.
void DesktopApp::Impl::ShareScreenSize() {
    const Vec2 s = ScreenSize();
    engine.device().SetScreenSize(s);
    engine.rendering().SetScreenSize(s);  // the touch kit's widgets
}

void DesktopApp::Impl::PrepareScene() {
    // One walk of the new scene, in its load frame, instead of a stall later in play.
    std::vector<Mesh> meshes;
    for (const Renderer* r : engine.FindObjectsOfType<Renderer>(true)) meshes.push_back(r->mesh);
    renderer->Prepare(meshes);
}

void DesktopApp::Impl::ForwardControl(const SDL_Event& e, bool keysFree) {
    Input& input = engine.input();
    switch (e.type) {
        case SDL_KEYDOWN:
            if (keysFree && !e.key.repeat) {
                input.SetControl(ControlKind::Key, SDL_GetScancodeName(e.key.keysym.scancode), true);
            }
            break;
        case SDL_KEYUP:  // always: a key let go while a text field had the keyboard must not stick
            input.SetControl(ControlKind::Key, SDL_GetScancodeName(e.key.keysym.scancode), false);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name =
                    SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
                input.SetControl(ControlKind::PadButton, name, e.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (const char* name =
                    SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis))) {
                input.SetPadAxis(name, static_cast<float>(e.caxis.value) / 32767.0f);
            }
            break;
        default:
            break;
    }
}

void DesktopApp::Impl::ConnectPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    pads.push_back(pad);
    const char* name = SDL_GameControllerName(pad);  // NULL for a pad SDL cannot name
    engine.log().Info(std::string("Input: gamepad connected: ") + (name ? name : "(unnamed)"));
}

void DesktopApp::Impl::DisconnectPad(SDL_JoystickID id) {
    std::erase_if(pads, [&](SDL_GameController* pad) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != id) return false;
        const char* name = SDL_GameControllerName(pad);
        engine.log().Info(std::string("Input: gamepad disconnected: ") + (name ? name : "(unnamed)"));
        SDL_GameControllerClose(pad);
        return true;
    });
    if (pads.empty()) engine.input().ReleaseControls();
}

void DesktopApp::Impl::UpdateKeyboardOwner() {
    const bool taken = (overlay.visible() && ImGui::GetIO().WantCaptureKeyboard) || pointer().editing();
    if (taken && !keysTaken) engine.input().ReleaseControls();
    keysTaken = taken;
}

void DesktopApp::Impl::PointerBatch::SettleMove(Impl& app) {
    if (moved) app.pointer().MouseMove(*moved);
    moved.reset();
}

// Pointer events go to the engine's UI pointer as they are, in window pixels. A touch
// screen's fingers come as finger events; the mouse events SDL makes of them too are
// dropped, so a touch reaches the UI once.
void DesktopApp::Impl::HandlePointer(const SDL_Event& e, PointerBatch& batch, bool overlayMouse) {
    auto at = [](int x, int y) { return Vec2(static_cast<float>(x), static_cast<float>(y)); };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (!overlayMouse && e.motion.which != SDL_TOUCH_MOUSEID) batch.moved = at(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto button = MouseButtonOf(e.button.button);
            if (!button || e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.type == SDL_MOUSEBUTTONDOWN && overlayMouse) break;  // a release always lands: nothing sticks
            batch.SettleMove(*this);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                pointer().MouseDown(*button, at(e.button.x, e.button.y));
            } else {
                pointer().MouseUp(*button, at(e.button.x, e.button.y));
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 size = ScreenSize();
            const Vec2 p{e.tfinger.x * size.x, e.tfinger.y * size.y};
            const int id = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
            if (e.type == SDL_FINGERDOWN) pointer().FingerDown(id, p);
            if (e.type == SDL_FINGERMOTION) pointer().FingerMove(id, p);
            if (e.type == SDL_FINGERUP) pointer().FingerUp(id);
            break;
        }
        default:
            break;
    }
}

void DesktopApp::Impl::HandleWindowEvent(const SDL_WindowEvent& e) {
    if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused = options.scripted;
        if (!options.scripted) engine.input().ReleaseControls();
    }
    if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused = true;
    // The game's foreground and background; a scripted run keeps to its script's `app` lines.
    if (!options.scripted && (e.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
        engine.device().SetAppState(e.event == SDL_WINDOWEVENT_FOCUS_GAINED ? AppState::Foreground
                                                                            : AppState::Background);
    }
    if (e.event == SDL_WINDOWEVENT_CLOSE) closed = true;
    if (sound) sound->SetMuted(!focused);
}

void DesktopApp::Impl::HandleKey(const SDL_Keysym& key, bool player, bool overlayKeys) {
    if (key.sym == SDLK_F1) {
        if (options.devTools) overlay.Toggle();
    } else if (key.sym == SDLK_F11) {
        engine.graphics().fullscreen = !engine.graphics().fullscreen;
    } else if (!overlayKeys && player) {
        pointer().EditKey(SDL_GetScancodeName(key.scancode));
    }
}

void DesktopApp::Impl::HandleEvents(bool player) {
    PointerBatch batch;
    // Only the events queued as the frame begins (as recent SDLs bound SDL_PollEvent
    // with a sentinel, older ones do not): what arrives meanwhile waits a frame.
    SDL_PumpEvents();
    ShareScreenSize();  // the events are mapped at the window's size as they arrive
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        const ImGuiIO& io = ImGui::GetIO();
        const bool overlayMouse = overlay.visible() && io.WantCaptureMouse;
        const bool overlayKeys = overlay.visible() && io.WantCaptureKeyboard;
        if (player) ForwardControl(e, !overlayKeys && !pointer().editing());
        switch (e.type) {
            case SDL_QUIT:
                closed = true;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window);
                break;
            case SDL_KEYDOWN:
                HandleKey(e.key.keysym, player, overlayKeys);
                break;
            case SDL_TEXTINPUT:
                if (player && !overlayKeys && pointer().editing()) pointer().Type(e.text.text);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                ConnectPad(e.cdevice.which);
                break;
            case SDL_JOYDEVICEADDED:
                // A joystick SDL has no mapping for never becomes a gamepad: say which.
                if (!SDL_IsGameController(e.jdevice.which)) {
                    const char* name = SDL_JoystickNameForIndex(e.jdevice.which);
                    engine.log().Info(std::string("Input: joystick without a gamepad mapping: ") +
                                      (name ? name : "(unnamed)"));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                DisconnectPad(e.cdevice.which);
                break;
            case SDL_SENSORUPDATE:
                if (player && accelerometer && e.sensor.which == SDL_SensorGetInstanceID(accelerometer)) {
                    // SDL reports m/s^2 with gravity pulling towards -y/-z; the game reads g, flat = (0, 0, -1).
                    constexpr float kG = 9.80665f;
                    engine.input().SetAcceleration(Vec3(-e.sensor.data[0], -e.sensor.data[1], -e.sensor.data[2]) / kG);
                }
                break;
            default:
                if (player) HandlePointer(e, batch, overlayMouse);
                break;
        }
    }
    if (player) batch.SettleMove(*this);
    if (player) UpdateKeyboardOwner();
}

void DesktopApp::Impl::Draw() {
    ApplyWindowSettings();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    const Vec2 screen = ScreenSize();
    // The frame's lists, extracted once: the world and the UI draw only from them.
    const UiList ui = ExtractUi(engine, screen, pointer().State());
    DrawList world = engine.rendering().Extract();
    if (HidesWorld(ui, screen)) world.world = false;  // a menu's backdrop covers it all
    renderer->Draw(world, w, h);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    painter.Paint(ui, draw, screen, engine.time().unscaledTime());
    overlay.Draw(engine, FrameStats{fps, renderer->trianglesDrawn(), renderer->particlesDrawn(), renderer->drawCalls(),
                                    &frames});
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

DesktopApp::DesktopApp(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<DesktopApp> DesktopApp::Open(Engine& engine, const DesktopOptions& options, std::string& error) {
    const auto started = Clock::now();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(engine);
    impl->options = options;
    for (const std::string& file : options.controllerMappings) {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) continue;  // absent: nothing to add
        const int added = SDL_GameControllerAddMappingsFromRW(rw, 1);
        engine.log().Info(added < 0 ? "Input: gamepad mappings in " + file + " unreadable: " + SDL_GetError()
                                    : "Input: " + std::to_string(added) + " gamepad mappings from " + file);
    }
    impl->opened = started;
    engine.scenes().SetOnSceneLoaded([built = &impl->scenesBuilt](const std::string&) { ++*built; });
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);  // WebGL 2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const bool fullscreen = options.fullscreen || engine.graphics().fullscreen;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->appliedFullscreen = fullscreen;
    engine.graphics().fullscreen = fullscreen;
    // The world is drawn into its own target at the adaptive resolution and copied to
    // the window, and a copy into a multisampled window is refused: the window stays
    // single-sampled, and the settings screen promises no multisampling.
    const bool placed = options.x && options.y && OnSomeDisplay(*options.x, *options.y);
    impl->window = SDL_CreateWindow("Skyborne", placed ? *options.x : SDL_WINDOWPOS_CENTERED,
                                    placed ? *options.y : SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!impl->window) {
        error = std::string("could not open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    impl->gl = SDL_GL_CreateContext(impl->window);
    if (!impl->gl) {
        error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(impl->window);
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->gl);
    impl->appliedSwapInterval = options.vsync && engine.graphics().vsync && !options.scripted ? 1 : 0;
    SDL_GL_SetSwapInterval(impl->appliedSwapInterval);
    if (!options.vsync) engine.graphics().vsync = false;
    auto app = std::unique_ptr<DesktopApp>(new DesktopApp(std::move(impl)));
    Impl& m = *app->impl_;

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 8.0f;
    if (!m.painter.LoadFonts(error)) return nullptr;
    m.imguiSdl = ImGui_ImplSDL2_InitForOpenGL(m.window, m.gl);
    m.imguiGl = ImGui_ImplOpenGL3_Init(std::string(kShaderPrelude).c_str());
    if (!m.imguiSdl || !m.imguiGl) {
        error = "could not start the UI drawing";
        return nullptr;
    }
    if (!m.renderer->Init(error)) {
        error = "renderer: " + error;
        return nullptr;
    }
    if (const char* scale = std::getenv("SKY_RENDER_SCALE")) {
        m.fixedScale = true;
        m.renderer->SetRenderScale(static_cast<float>(std::atof(scale)));
    }
    engine.log().Info("Window: OpenGL " + GlString(GL_VERSION) + " on " + GlString(GL_RENDERER));

    if (auto backend = OpenAlBackend::Open(engine.log())) {
        m.sound = backend.get();
        backend->SetMasterVolume(engine.audio().masterVolume());
        engine.audio().SetBackend(std::move(backend));
    } else {
        engine.log().Info("Audio: no sound device; the game runs silent");
    }
    engine.device().SetOpener([](const std::vector<std::string>& argv) { return SpawnDetached(argv); });

    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            m.accelerometer = SDL_SensorOpen(i);
            if (m.accelerometer) break;
        }
    }
    // A real accelerometer tilts the game; otherwise the bound stick does.
    engine.input().bindings().settings.emulateTilt = m.accelerometer == nullptr;
    m.last = Clock::now();
    m.fpsSince = m.last;
    return app;
}

DesktopApp::~DesktopApp() {
    Impl& m = *impl_;
    // The engine keeps its Audio; give it back a silent backend before OpenAL goes.
    if (m.sound) m.engine.audio().SetBackend(std::make_unique<NullAudioBackend>());
    m.engine.device().SetOpener({});
    m.engine.scenes().SetOnSceneLoaded({});
    if (m.imguiGl) ImGui_ImplOpenGL3_Shutdown();
    if (m.imguiSdl) ImGui_ImplSDL2_Shutdown();
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    for (SDL_GameController* pad : m.pads) SDL_GameControllerClose(pad);
    if (m.accelerometer) SDL_SensorClose(m.accelerometer);
    m.renderer.reset();  // its GL objects go while the context lives
    m.painter.ReleaseTextures();
    if (m.gl) SDL_GL_DeleteContext(m.gl);
    if (m.window) SDL_DestroyWindow(m.window);
    SDL_Quit();
}

bool DesktopApp::Step() {
    Impl& m = *impl_;
    m.HandleEvents(true);
    if (m.closed || m.engine.device().quitRequested()) return false;
    m.ShareScreenSize();
    const auto now = Clock::now();
    double dt = std::clamp(std::chrono::duration<double>(now - m.last).count(), 0.0, kLongestFrame);
    m.last = now;
    if (!m.focused) {
        // In the background the game holds still: frames of no time, drawn rarely
        // (the browser stops calling a hidden page's frames by itself).
        dt = 0.0;
#ifndef __EMSCRIPTEN__
        SDL_Delay(50);
#endif
    }
    m.engine.Frame(dt);
    m.Draw();
    m.engine.audio().EndFrame(dt);
    SDL_GL_SwapWindow(m.window);
    m.Shown();
#ifndef __EMSCRIPTEN__
    // Where vsync does not hold the frame (virtual displays, drivers that ignore it),
    // a cap keeps the game from spinning the processor. The browser paces its own frames.
    const double spent = std::chrono::duration<double>(Clock::now() - now).count();
    if (spent < kShortestFrame) SDL_Delay(static_cast<Uint32>((kShortestFrame - spent) * 1000.0));
#endif
    return !m.closed && !m.engine.device().quitRequested();
}

int DesktopApp::Run() {
    while (Step()) {
    }
    return 0;
}

void DesktopApp::AfterScriptedFrame() {
    Impl& m = *impl_;
    m.HandleEvents(false);
    m.ShareScreenSize();
    const float realDt = m.engine.time().unscaledDeltaTime();
    m.Draw();
    m.engine.audio().EndFrame(realDt);
    SDL_GL_SwapWindow(m.window);
    m.Shown();
}

bool DesktopApp::Screenshot(const std::string& file, std::string& error) {
    Impl& m = *impl_;
    // The back buffer after a swap holds nothing reliable: draw the frame again, unmoved.
    m.Draw();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m.window, &w, &h);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4)) {
        error = "could not write the PNG";
        return false;
    }
    return true;
}

bool DesktopApp::closeRequested() const { return impl_->closed; }

DesktopApp::Placement DesktopApp::WindowPlacement() const {
    Placement p;
    if (impl_->appliedFullscreen) {
        p.width = impl_->options.width;  // the windowed size it would return to
        p.height = impl_->options.height;
        p.x = impl_->options.x;
        p.y = impl_->options.y;
        return p;
    }
    int x = 0, y = 0;
    SDL_GetWindowPosition(impl_->window, &x, &y);
    SDL_GetWindowSize(impl_->window, &p.width, &p.height);
    p.x = x;
    p.y = y;
    return p;
}

void DesktopApp::ShowDeveloperTools(bool shown, const GameObject* select) {
    if (impl_->overlay.visible() != shown) impl_->overlay.Toggle();
    if (select) impl_->overlay.Select(select->Id());
}
const FrameLog& DesktopApp::frameLog() const { return impl_->frames; }
double DesktopApp::firstFrameSeconds() const { return impl_->firstFrame; }
double DesktopApp::averageFps() const {
    const double span = std::chrono::duration<double>(Clock::now() - impl_->firstShown).count();
    return impl_->framesDrawn > 1 && span > 0 ? static_cast<double>(impl_->framesDrawn - 1) / span : 0.0;
}

}  // namespace sky::desktop
