/*
 * Draws a developer window with Dear ImGui: frame statistics, recent error lines, the object tree
 * and an inspector that edits the selected object. Draw is the entry point and needs an ImGui
 * frame in progress, since the helpers all issue widgets into it. A click in the tree stores an
 * object's id, and the inspector resolves that id again on the next draw. Component panels are
 * built from reflection data, so fields and actions are read and written through the class tables
 * instead of per-class code. Between frames the overlay keeps the selection, collected errors,
 * typed action arguments and the last action's result.
 */
#include "desktop/DevOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/FrameLog.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace sky::desktop {
namespace {

// Turns a reflected value into one line of text. Every alternative of the variant needs a callable
// overload here or std::visit does not compile, and lists call Describe again for each element.
std::string Describe(const FieldValue& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "-"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char buf[32];
            // %g keeps six significant digits and drops trailing zeros: 0.5 prints as 0.5, 1234567
            // as 1.23457e+06.
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
            return buf;
        }
        std::string operator()(double d) const {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", d);
            return buf;
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Ref<GameObject>& r) const {
            if (!r) return "none";
            return r->name() + (r->activeInHierarchy() ? " (active)" : " (inactive)");
        }
        std::string operator()(const Ref<Component>& r) const {
            if (!r) return "none";
            return r->gameObject().name() + "." + r->Class().name;
        }
        std::string operator()(const FieldValue::List& l) const {
            std::string out = "[";
            // Only the first eight elements are printed, so a list of ten ends with ", ... 10 in
            // all]".
            for (std::size_t i = 0; i < l.size() && i < 8; ++i) out += (i ? ", " : "") + Describe(l[i]);
            if (l.size() > 8) out += ", ... " + std::to_string(l.size()) + " in all";
            return out + "]";
        }
    };
    return std::visit(Visitor{}, v.value);
}

}  // namespace

// Passes on from the position stored by the last call and keeps the text of error lines, each text
// once while it is in the list. A text that was pushed out can be listed again if it is logged
// later.
void DevOverlay::CollectErrors(const Log& log) {
    log.ForEach(logRead_, [this](const LogLine& line) {
        if (line.level != LogLevel::Error) return;
        if (std::find(errors_.begin(), errors_.end(), line.text) != errors_.end()) return;
        // At the limit the oldest entry, at the front, makes room before the new one is added.
        if (errors_.size() == kKeptErrors) errors_.erase(errors_.begin());
        errors_.push_back(line.text);
    });
    logRead_ = log.Size();
}

void DevOverlay::DrawErrors() {
    if (errors_.empty()) return;
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.5f, 0.45f, 1.0f));
    // ImGui takes the header's identity from the part after ###, so the header stays open or
    // closed as the count in its title changes.
    const std::string title = "Errors (" + std::to_string(errors_.size()) + ")###errors";
    const bool open = ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
    // Popped before the early return, so the colour stack balances for a closed header too and the
    // lines below use the normal colour.
    ImGui::PopStyleColor();
    if (!open) return;
    ImGui::BeginChild("errors", ImVec2(0, 110), true);
    // The text goes through "%s" because a log line may itself contain percent signs.
    for (const std::string& line : errors_) ImGui::TextWrapped("%s", line.c_str());
    ImGui::EndChild();
}

void DevOverlay::DrawFrameTimes(const FrameLog& frames) {
    const FrameSummary here = frames.Section();
    const FrameSummary run = frames.Run();
    ImGui::Text("Frame times here: median %.1f ms, 95th %.1f ms, %zu over 33 ms, %zu over 100 ms, longest %.1f ms",
                here.medianMs, here.p95Ms, here.over33, here.over100, here.longestMs);
    ImGui::Text(
        "Frame times of the run: median %.1f ms, 95th %.1f ms, %zu over 33 ms, %zu over 100 ms, longest %.1f ms",
        run.medianMs, run.p95Ms, run.over33, run.over100, run.longestMs);
}

void DevOverlay::Draw(Engine& engine, const FrameStats& stats) {
    // Runs before the visibility test, so errors logged while the window is hidden are there when
    // it is opened.
    CollectErrors(engine.log());
    if (!visible_) return;
    ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(760, 560), ImGuiCond_FirstUseEver);
    // The window's close button clears visible_. Begin returns false when the window is collapsed
    // or clipped, and ImGui requires End even then.
    if (!ImGui::Begin("Developer tools (F1)", &visible_)) {
        ImGui::End();
        return;
    }
    ImGui::Text("Scene %s   %.0f fps   %zu draw calls   %zu triangles   %zu particles   time scale %.2f",
                engine.scenes().activeName().c_str(), stats.fps, stats.drawCalls, stats.triangles, stats.particles,
                static_cast<double>(engine.time().timeScale()));
    if (stats.frames) DrawFrameTimes(*stats.frames);
    DrawErrors();
    ImGui::Separator();
    ImGui::BeginChild("tree", ImVec2(260, 0), true);
    for (GameObject* root : engine.Roots()) DrawNode(*root);
    ImGui::EndChild();
    ImGui::SameLine();
    ImGui::BeginChild("inspector", ImVec2(0, 0), true);
    // The selection is held as an id and looked up on each draw, not kept as a pointer. A null
    // result, or a handle to something other than a GameObject, shows the hint instead.
    auto* selected = dynamic_cast<GameObject*>(engine.handles().Get(selected_));
    if (!selected) {
        ImGui::TextDisabled("Pick an object on the left.");
    } else {
        bool active = selected->activeSelf();
        // The checkbox works on a local copy, so SetActive is called only on a click.
        if (ImGui::Checkbox(selected->name().c_str(), &active)) selected->SetActive(active);
        const Vec3 p = selected->transform().position();
        const Vec3 e = selected->transform().eulerAngles();
        ImGui::Text("position %.2f %.2f %.2f   rotation %.1f %.1f %.1f", static_cast<double>(p.x),
                    static_cast<double>(p.y), static_cast<double>(p.z), static_cast<double>(e.x),
                    static_cast<double>(e.y), static_cast<double>(e.z));
        if (!selected->tag().empty()) ImGui::Text("tag %s", selected->tag().c_str());
        int index = 0;
        // The running index separates the widgets of two components of the same class on one
        // object.
        for (Component* c : selected->GetComponents<Component>()) DrawComponent(*c, index++);
        if (!lastResult_.empty()) ImGui::TextWrapped("%s", lastResult_.c_str());
    }
    ImGui::EndChild();
    ImGui::End();
}

// Draws one object and, while its node is open, its children by recursion.
void DevOverlay::DrawNode(GameObject& object) {
    // Every node uses the label "node", so the pushed id is what tells them apart.
    ImGui::PushID(static_cast<int>(object.Id().index));
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (object.Id() == selected_) flags |= ImGuiTreeNodeFlags_Selected;
    if (!object.activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool open = ImGui::TreeNodeEx("node", flags, "%s", object.name().c_str());
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    // IsItemClicked asks about the last item drawn, so this has to come before the children are
    // drawn.
    if (ImGui::IsItemClicked()) selected_ = object.Id();
    if (open) {
        for (Transform* child : object.transform().children()) DrawNode(child->gameObject());
        // TreePop belongs only to a node that reported itself open.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DevOverlay::DrawComponent(Component& component, int index) {
    const ClassInfo& info = component.Class();
    ImGui::PushID(index);
    const std::string title = info.name + (component.IsLive() ? "" : "  (not live)");
    if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        bool enabled = component.enabled();
        if (ImGui::Checkbox("enabled", &enabled)) component.SetEnabled(enabled);
        // Fields and actions of the class and its bases, most derived first.
        for (const ClassInfo* c = &info; c; c = c->base) {
            for (const FieldInfo& field : c->fields) {
                ImGui::PushID(field.name.c_str());
                const FieldValue v = field.get(component);
                bool edited = false;
                FieldValue next;
                // A field without a setter is shown as text. With one, bool, int, float and string
                // get an editor, and other kinds, such as references and lists, are still text.
                if (field.set) {
                    if (auto* b = std::get_if<bool>(&v.value)) {
                        bool x = *b;
                        if (ImGui::Checkbox(field.name.c_str(), &x)) next.value = x, edited = true;
                    } else if (auto* i = std::get_if<int>(&v.value)) {
                        int x = *i;
                        if (ImGui::InputInt(field.name.c_str(), &x)) next.value = x, edited = true;
                    } else if (auto* f = std::get_if<float>(&v.value)) {
                        float x = *f;
                        if (ImGui::DragFloat(field.name.c_str(), &x, 0.05f)) next.value = x, edited = true;
                    } else if (auto* s = std::get_if<std::string>(&v.value)) {
                        char buf[256];
                        std::snprintf(buf, sizeof buf, "%s", s->c_str());
                        // With this flag the call returns true only on Enter. ImGui holds the text
                        // being typed itself, so refilling buf from the field each frame does not
                        // disturb it.
                        if (ImGui::InputText(field.name.c_str(), buf, sizeof buf,
                                             ImGuiInputTextFlags_EnterReturnsTrue)) {
                            next.value = std::string(buf), edited = true;
                        }
                    } else {
                        ImGui::Text("%s = %s", field.name.c_str(), Describe(v).c_str());
                    }
                } else {
                    ImGui::Text("%s = %s", field.name.c_str(), Describe(v).c_str());
                }
                if (edited) field.set(component, next);
                ImGui::PopID();
            }
        }
        // A second walk over the bases puts the buttons below all the fields. Labels carry the
        // declaring class, so an inherited action shows its base's name.
        for (const ClassInfo* c = &info; c; c = c->base) {
            for (const ActionInfo& action : c->actions) {
                ImGui::PushID(action.name.c_str());
                const std::string label = c->name + "." + action.name;
                if (action.arg == ArgKind::None) {
                    if (ImGui::Button(label.c_str())) {
                        action.invoke(component, ActionArg{});
                        lastResult_ = "ran " + label;
                    }
                } else {
                    // buf lasts one frame, so the typed argument lives in this map, keyed by
                    // component index and label: index 12 with Door.Open gives "12Door.Open".
                    std::string& text = argText_[std::to_string(component.Id().index) + label];
                    char buf[128];
                    std::snprintf(buf, sizeof buf, "%s", text.c_str());
                    ImGui::SetNextItemWidth(140);
                    if (ImGui::InputText("##arg", buf, sizeof buf)) text = buf;
                    ImGui::SameLine();
                    if (ImGui::Button(label.c_str())) {
                        ActionArg arg;
                        // The text is parsed only on the click. If it does not parse, the action
                        // is not run and the result line names the expected kind.
                        if (ParseActionArg(action.arg, text, arg)) {
                            action.invoke(component, arg);
                            lastResult_ = "ran " + label + " " + text;
                        } else {
                            lastResult_ = label + " takes " + std::string(ArgKindName(action.arg)) + "; '" + text +
                                          "' is not one";
                        }
                    }
                }
                ImGui::PopID();
            }
        }
    }
    ImGui::PopID();
}

}  // namespace sky::desktop
