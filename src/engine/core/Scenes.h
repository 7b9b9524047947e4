#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

// A background scene load. Progress rises to 0.9 while the scene "loads"; with
// activation held it waits there until allowed, then the switch happens at the
// end of a frame and progress reads 1.
class SceneLoad {
public:
    SceneLoad() = default;
    float progress() const;
    bool isDone() const;
    bool allowSceneActivation() const;
    void SetAllowSceneActivation(bool allow);
    explicit operator bool() const { return scenes_ != nullptr; }

private:
    friend class Scenes;
    SceneLoad(class Scenes* scenes, unsigned id) : scenes_(scenes), id_(id) {}
    class Scenes* scenes_ = nullptr;
    unsigned id_ = 0;
};

// The registered scenes by name and build position, and the one loaded now.
// Every scene starts with the clock running: the switch sets the time scale to 1
// before the new scene is built.
class Scenes {
public:
    explicit Scenes(Engine& engine) : engine_(engine) {}

    void Register(std::string name, int buildIndex, SceneBuilder builder);
    bool Has(std::string_view name) const;
    int BuildIndexOf(std::string_view name) const;
    std::optional<std::string> NameAt(int buildIndex) const;
    std::vector<std::string> Names() const;

    // Takes effect at the end of the frame; the rest of the frame still runs.
    // False (and one log error) when no such scene is registered; the current scene
    // then stays, and the caller must put back whatever it hid for the switch.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // An empty handle (and one log error) when no such scene is registered.
    SceneLoad LoadSceneAsync(std::string_view name);
    SceneLoad LoadSceneAsync(int buildIndex);

    // How many loads have failed so far: a name not registered, or a builder that
    // threw (the engine then builds the scene that was showing again). A loading
    // screen compares it with the count when it was shown, so it never waits for a
    // load that will not come.
    unsigned failedLoads() const { return failedLoads_; }

    const std::string& activeName() const { return activeName_; }
    int activeBuildIndex() const { return activeIndex_; }
    // Real seconds a background load takes to reach 0.9.
    void SetSimulatedLoadSeconds(double seconds) { loadSeconds_ = seconds; }
    // Called when a scene has been built (the developer tools, tests).
    void SetOnSceneLoaded(std::function<void(const std::string&)> fn) { onLoaded_ = std::move(fn); }

private:
    friend class Engine;
    friend class SceneLoad;
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct Pending {
        unsigned id = 0;
        int entry = -1;
        bool async = false;
        bool allow = true;
        float progress = 0.0f;
        bool done = false;
    };

    int Find(std::string_view name) const;
    int FindIndex(int buildIndex) const;
    SceneLoad StartAsync(int entry, std::string_view what);
    Pending* FindLoad(unsigned id);
    const Pending* FindLoad(unsigned id) const;
    // Engine: advance background loads by the real frame time.
    void Advance(double realDeltaSeconds);
    // Engine: the scene to switch to at this end of frame, if any.
    int TakeSwitch();
    void Activated(int entry);
    void CountFailure() { ++failedLoads_; }

    Engine& engine_;
    std::vector<Entry> entries_;
    std::optional<int> requested_;
    std::vector<Pending> loads_;
    unsigned nextLoadId_ = 1;
    unsigned failedLoads_ = 0;
    double loadSeconds_ = 0.5;
    std::string activeName_;
    int activeIndex_ = -1;
    std::function<void(const std::string&)> onLoaded_;
};

}  // namespace sky
