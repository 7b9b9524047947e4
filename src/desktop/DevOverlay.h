#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Handles.h"

namespace sky {
class Engine;
class FrameLog;
class Log;
class GameObject;
class Component;
}  // namespace sky

namespace sky::desktop {

struct FrameStats {
    double fps = 0.0;
    std::size_t triangles = 0;
    std::size_t particles = 0;
    std::size_t drawCalls = 0;
    const FrameLog* frames = nullptr;  // the frame times so far, when kept
};

// The developer tools behind F1: the scene's objects as a tree and, for the chosen
// object, each component's registered fields (editable where the registry can set
// them) and a button for every registered action, with an argument box for those
// that take one. Everything runs through the reflection registry, as scripts do.
// Above them, the distinct error lines of the log (a broken content file's
// mistakes among them), gathered every frame so none scrolls away unseen.
class DevOverlay {
public:
    bool visible() const { return visible_; }
    void Toggle() { visible_ = !visible_; }
    // Picks the object the inspector shows.
    void Select(ObjectId object) { selected_ = object; }

    // Inside an ImGui frame, every frame (shown or not).
    void Draw(Engine& engine, const FrameStats& stats);

private:
    static constexpr std::size_t kKeptErrors = 50;
    void CollectErrors(const Log& log);
    void DrawErrors();
    void DrawFrameTimes(const FrameLog& frames);
    void DrawNode(GameObject& object);
    void DrawComponent(Component& component, int index);

    bool visible_ = false;
    ObjectId selected_;
    std::map<std::string, std::string> argText_;  // per "object/class.action"
    std::string lastResult_;
    std::size_t logRead_ = 0;
    std::vector<std::string> errors_;  // distinct, oldest first
};

}  // namespace sky::desktop
