#pragma once

#include <map>
#include <string>

#include "engine/core/Handles.h"

namespace sky {
class Engine;
class GameObject;
class Component;
}  // namespace sky

namespace sky::desktop {

struct FrameStats {
    double fps = 0.0;
    std::size_t triangles = 0;
    std::size_t particles = 0;
};

// The developer tools behind F1: the scene's objects as a tree and, for the chosen
// object, each component's registered fields (editable where the registry can set
// them) and a button for every registered action, with an argument box for those
// that take one. Everything runs through the reflection registry, as scripts do.
class DevOverlay {
public:
    bool visible() const { return visible_; }
    void Toggle() { visible_ = !visible_; }
    // Picks the object the inspector shows.
    void Select(ObjectId object) { selected_ = object; }

    // Inside an ImGui frame.
    void Draw(Engine& engine, const FrameStats& stats);

private:
    void DrawNode(GameObject& object);
    void DrawComponent(Component& component, int index);

    bool visible_ = false;
    ObjectId selected_;
    std::map<std::string, std::string> argText_;  // per "object/class.action"
    std::string lastResult_;
};

}  // namespace sky::desktop
