/*
 * Carries out the commands of a test script on a running engine and answers its questions about
 * scenes, objects, fields, preferences and the log. Commands that name an object go through
 * Resolve, while those that name a class or a bound action search the engine's components for the
 * first live match. Frames are stepped in RunFrames, which the tap commands also use to let the
 * game see a control held down. Failures come back as a ScriptError with a readable message.
 * BeginScript should run before the script's first command, since it marks where in the log
 * LogHasLine and DumpLog begin.
 */
#include "app/EngineScriptHost.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/script/ScriptParser.h"
#include "engine/base/Strings.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiQuery.h"
#include "kits/ads/AdsManager.h"

namespace sky {

using script::ScriptError;
using script::ScriptResult;
using script::ScriptStatus;

namespace {

constexpr int kTapFinger = 99;  // a finger of its own for taps, beside the script's numbered ones

// The window sizes a screen must work at, from a small 4:3 one to a large one.
// clang-format off
constexpr Vec2 kCheckedScreens[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1440}};
// clang-format on

std::string PathOf(const GameObject& object) {
    // Built from the object upwards: "Play", then "Panel/Play", then "Canvas/Panel/Play". No index
    // is added, so siblings with the same name read alike.
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.remove_suffix(1);
    // A view into the caller's text, valid only as long as that text is. Spaces and newlines go,
    // tabs stay: " Play\n" gives "Play".
    return text;
}

std::string Describe(const std::string& action, const std::optional<std::string>& arg) {
    return arg ? action + " " + *arg : action;
}

// "Class.Action" split at its last dot.
bool SplitAction(const std::string& qualified, std::string& cls, std::string& action) {
    const auto dot = qualified.rfind('.');
    // Both halves must be non-empty: ".Run" and "Run." are refused, while "A.B.Run" gives "A.B"
    // and "Run". On false the two outputs are left as they were.
    if (dot == std::string::npos || dot == 0 || dot + 1 == qualified.size()) return false;
    cls = qualified.substr(0, dot);
    action = qualified.substr(dot + 1);
    return true;
}

// Declared ahead because FromComponent and ToScriptValue call each other: a component may stand
// for a value that is itself a reference to another component.
script::ScriptValue ToScriptValue(const FieldValue& v);

script::ScriptValue FromComponent(const Component* c) {
    if (!c) return script::ObjectState::None;
    // Buttons are tested before the general case so that a script can compare them with a state,
    // interactable or disabled, in place of their ScriptValue.
    if (auto* button = dynamic_cast<const Button*>(c)) {
        return button->interactable ? script::ButtonState::Interactable : script::ButtonState::Disabled;
    }
    return ToScriptValue(c->ScriptValue());
}

script::ScriptValue ToScriptValue(const FieldValue& v) {
    struct Visitor {
        script::ScriptValue operator()(std::monostate) const { return script::ObjectState::None; }
        script::ScriptValue operator()(bool b) const { return b; }
        // Widened so that scripts deal with one integer type and, in the next overload, one
        // floating type.
        script::ScriptValue operator()(int i) const { return static_cast<std::int64_t>(i); }
        script::ScriptValue operator()(float f) const { return static_cast<double>(f); }
        script::ScriptValue operator()(double d) const { return d; }
        script::ScriptValue operator()(const std::string& s) const { return s; }
        script::ScriptValue operator()(const Ref<GameObject>& o) const {
            // A reference that holds nothing reads as None, the same as an empty value, and is
            // kept distinct from an object that exists but is inactive.
            if (!o) return script::ObjectState::None;
            return o->activeInHierarchy() ? script::ObjectState::Active : script::ObjectState::Inactive;
        }
        script::ScriptValue operator()(const Ref<Component>& c) const { return FromComponent(c.Get()); }
        script::ScriptValue operator()(const FieldValue::List& l) const {
            // ReadField refuses a whole list, so this text is for a list found inside a list entry
            // or given by a component's ScriptValue. It carries the length only.
            return "list of " + std::to_string(l.size());
        }
    };
    return std::visit(Visitor{}, v.value);
}

}  // namespace

// Any of the hooks may be empty; each is tested before it is called. An empty autopilot or
// screenshot hook turns its command into an error, while the two frame hooks are simply skipped.
EngineScriptHost::EngineScriptHost(Engine& engine, double fps, Hooks hooks)
    : engine_(engine), fps_(fps), hooks_(std::move(hooks)) {}

void EngineScriptHost::BeginScript() {
    // Lines logged before this point do not count for the script, so a message from start-up
    // cannot satisfy its log checks.
    logStart_ = engine_.log().Size();
    // A flow meets the screens it drives: the ads the player did not ask for stay
    // away unless the script turns them on (AdsManager.SetAutoAds).
    if (AdsManager* ads = AdsManager::Of(engine_)) ads->autoAds = false;
}

ScriptStatus EngineScriptHost::RunFrames(std::int64_t count) {
    // Game time per frame is fixed and does not follow the wall clock: at 60 fps, 120 frames are
    // two seconds of game time however long they take to run. fps_ must not be zero.
    const double dt = 1.0 / fps_;
    for (std::int64_t i = 0; i < count; ++i) {
        // Both stop conditions are tested before a frame, not after it. A quit asked for during
        // the last frame is therefore reported by the next call, and a count of zero or less
        // succeeds without testing anything.
        if (hooks_.shouldStop && hooks_.shouldStop()) return ScriptError{"the game was closed"};
        if (engine_.device().quitRequested()) return ScriptError{"the game quit"};
        engine_.Frame(dt);
        if (hooks_.afterFrame) hooks_.afterFrame();
    }
    return {};
}

ScriptResult<GameObject*> EngineScriptHost::Resolve(const script::ObjectPath& path) const {
    // Walks down one level per segment. Activity is not tested here, so callers that need a live
    // component check that themselves.
    GameObject* at = nullptr;
    for (std::size_t s = 0; s < path.segments.size(); ++s) {
        const script::PathSegment& seg = path.segments[s];
        std::vector<GameObject*> candidates;
        if (s == 0) {
            candidates = engine_.Roots();
        } else {
            for (Transform* child : at->transform().children()) {
                // Children on their way out are passed over, so they neither match nor shift the
                // index of the ones that stay.
                if (!child->gameObject().IsDestroying()) candidates.push_back(&child->gameObject());
            }
        }
        int seen = 0;
        GameObject* next = nullptr;
        for (GameObject* c : candidates) {
            // `seen` goes up only when the name matches, because && stops before it otherwise.
            // Among children Row, Label, Row, the segment Row with index 1 skips the first Row and
            // takes the third child. An index beyond the matches finds nothing.
            if (c->name() == seg.name && seen++ == seg.index) {
                next = c;
                break;
            }
        }
        if (!next) return ScriptError{"path '" + path.text + "' matches nothing"};
        at = next;
    }
    // Reached with null only when the path has no segments.
    if (!at) return ScriptError{"path '" + path.text + "' matches nothing"};
    return at;
}

// ---- UI --------------------------------------------------------------------

ScriptStatus EngineScriptHost::ClickButton(Button& button, const std::string& what) {
    // Checked here because Click on a path can land on any button, including one that is switched
    // off. Whether something covers the button is not asked; TapLabel does that.
    if (!button.IsLive() || !button.interactable) {
        return ScriptError{"button " + what + " is not live and interactable"};
    }
    button.Click();
    return {};
}

ScriptStatus EngineScriptHost::Press(const std::string& action, const std::optional<std::string>& arg) {
    Button* found = nullptr;
    engine_.VisitComponents([&](Component& c) {
        // The visit goes on after a match, so this test keeps the first button found instead of
        // the last.
        if (found) return;
        auto* button = dynamic_cast<Button*>(&c);
        if (!button || !button->IsLive() || !button->interactable) return;
        // With an argument the binding must match both action and argument; without one the action
        // alone decides, whatever argument the button carries.
        if (arg ? button->IsBoundTo(action, *arg) : button->IsBoundTo(action)) found = button;
    });
    if (!found) return ScriptError{"no live, interactable button bound to " + Describe(action, arg)};
    // Clicked after the visit has ended, so whatever the action does to the scene does not happen
    // in the middle of the walk over its components.
    found->Click();
    return {};
}

ScriptStatus EngineScriptHost::Click(const script::ObjectPath& path) {
    auto object = Resolve(path);
    if (!object.Ok()) return ScriptError{object.Error()};
    Button* button = object.Value()->GetComponent<Button>();
    if (!button) return ScriptError{"'" + path.text + "' has no button"};
    return ClickButton(*button, "'" + path.text + "'");
}

ScriptStatus EngineScriptHost::Call(const std::string& qualified, const std::optional<std::string>& arg) {
    std::string cls;
    std::string name;
    if (!SplitAction(qualified, cls, name)) return ScriptError{"'" + qualified + "' is not Class.Action"};
    // Class, action and argument are all checked before a component is looked for, and the action
    // runs last. A command that fails on one of these checks has therefore changed nothing.
    const ClassInfo* info = ClassRegistry::Find(cls);
    if (!info) return ScriptError{"no component class '" + cls + "'"};
    const ActionInfo* action = info->FindAction(name);
    if (!action) return ScriptError{"class '" + cls + "' has no action '" + name + "'"};
    ActionArg value;
    // An argument is refused when the action takes none, and demanded when it takes one; neither
    // mismatch is passed over silently.
    if (action->arg == ArgKind::None && arg) return ScriptError{qualified + " takes no argument"};
    if (action->arg != ArgKind::None) {
        if (!arg) return ScriptError{qualified + " needs a " + std::string(ArgKindName(action->arg)) + " argument"};
        if (!ParseActionArg(action->arg, *arg, value)) {
            return ScriptError{qualified + ": '" + *arg + "' is not a " + std::string(ArgKindName(action->arg))};
        }
    }
    Component* target = nullptr;
    engine_.VisitComponents([&](Component& c) {
        // IsA also accepts components of derived classes, so a script may name a base class. The
        // first live one in visiting order is taken.
        if (!target && c.IsLive() && c.Class().IsA(cls)) target = &c;
    });
    if (!target) return ScriptError{"no live component of class '" + cls + "'"};
    action->invoke(*target, value);
    return {};
}

ScriptStatus EngineScriptHost::SlideBound(const std::string& action, double value) {
    Slider* found = nullptr;
    engine_.VisitComponents([&](Component& c) {
        auto* slider = dynamic_cast<Slider*>(&c);
        // Only a live slider counts, but unlike Press this does not ask whether the control is
        // interactable.
        if (found || !slider || !slider->IsLive()) return;
        if (slider->IsBoundTo(action)) found = slider;
    });
    if (!found) return ScriptError{"no live slider bound to " + action};
    found->SetValue(static_cast<float>(value));
    return {};
}

ScriptStatus EngineScriptHost::SlideAt(const script::ObjectPath& path, double value) {
    auto object = Resolve(path);
    if (!object.Ok()) return ScriptError{object.Error()};
    Slider* slider = object.Value()->GetComponent<Slider>();
    // A missing slider and one that is not live give the same message.
    if (!slider || !slider->IsLive()) return ScriptError{"'" + path.text + "' has no live slider"};
    slider->SetValue(static_cast<float>(value));
    return {};
}

ScriptStatus EngineScriptHost::Input(const script::ObjectPath& path, const std::string& text) {
    auto object = Resolve(path);
    if (!object.Ok()) return ScriptError{object.Error()};
    InputField* field = object.Value()->GetComponent<InputField>();
    // The field must be live, but it need not be in edit mode, as TypeText requires.
    if (!field || !field->IsLive()) return ScriptError{"'" + path.text + "' has no live input field"};
    field->SetTextAndEndEdit(text);
    return {};
}

// ---- input and device ------------------------------------------------------

ScriptStatus EngineScriptHost::Axis(const std::string& name, double value) {
    engine_.input().SetAxis(name, static_cast<float>(value));
    return {};
}
ScriptStatus EngineScriptHost::Hold(const std::string& name) {
    // Stays down until Release names the same button; no frame is run here, so the script decides
    // how long the hold lasts.
    engine_.input().SetButton(name, true);
    return {};
}
ScriptStatus EngineScriptHost::Release(const std::string& name) {
    engine_.input().SetButton(name, false);
    return {};
}
ScriptStatus EngineScriptHost::Tilt(double x, double y) {
    // The script gives x and y only, so the current z is read back and kept.
    const Vec3 a = engine_.input().acceleration();
    engine_.input().SetAcceleration(Vec3(static_cast<float>(x), static_cast<float>(y), a.z));
    return {};
}
// Fingers go through the UI's pointer as a touch screen's do, in window pixels from
// the top left.
ScriptStatus EngineScriptHost::TouchDown(int id, double x, double y) {
    engine_.pointer().FingerDown(id, Vec2(static_cast<float>(x), static_cast<float>(y)));
    return {};
}
ScriptStatus EngineScriptHost::TouchMove(int id, double x, double y) {
    engine_.pointer().FingerMove(id, Vec2(static_cast<float>(x), static_cast<float>(y)));
    return {};
}
ScriptStatus EngineScriptHost::TouchUp(int id) {
    engine_.pointer().FingerUp(id);
    return {};
}
ScriptStatus EngineScriptHost::TouchTap(double x, double y) {
    // Down for one frame, up the next, as a quick tap: the on-screen sticks and
    // buttons see the finger, and the control under it when it lands takes a click
    // when it lifts still over it.
    engine_.pointer().FingerDown(kTapFinger, Vec2(static_cast<float>(x), static_cast<float>(y)));
    // Without this frame the finger would land and lift before the game had a chance to look at
    // it.
    if (auto s = RunFrames(1); !s.Ok()) return s;
    engine_.pointer().FingerUp(kTapFinger);
    return {};
}

ScriptStatus EngineScriptHost::PressControl(ControlKind kind, const std::string& name, script::ControlPhase phase) {
    // Written with its namespace because the member function Input hides the type of that name
    // inside this class.
    sky::Input& input = engine_.input();
    // Down runs just this step and Up just the last one. Tap runs both with one frame between
    // them, so the game gets a frame in which the control is held.
    if (phase != script::ControlPhase::Up) input.SetControl(kind, name, true);
    if (phase == script::ControlPhase::Tap) {
        if (auto s = RunFrames(1); !s.Ok()) return s;
    }
    if (phase != script::ControlPhase::Down) input.SetControl(kind, name, false);
    return {};
}

ScriptStatus EngineScriptHost::Key(const std::string& name, script::ControlPhase phase) {
    // An unknown name fails here, so a misspelt key does not pass as a press that had no effect.
    if (!IsKnownControl(ControlKind::Key, name)) return ScriptError{"no key named '" + name + "'"};
    // As on the desktop: while a field is edited its keys are the edit's, not the game's.
    if (phase != script::ControlPhase::Up && engine_.pointer().EditKey(name)) {
        // The edit took the key, so the game's input is not touched. A tap still uses up its one
        // frame, which keeps the script's timing the same whether or not a field is being edited.
        // An Up does not come here, so a key held since before the edit can still be released.
        return phase == script::ControlPhase::Tap ? RunFrames(1) : ScriptStatus{};
    }
    return PressControl(ControlKind::Key, name, phase);
}

ScriptStatus EngineScriptHost::TypeText(const std::string& text) {
    // Text goes to the field in edit, not to a named one, so without an edit there is nowhere to
    // put it.
    if (!engine_.pointer().editing()) return ScriptError{"type: no input field is being edited (tap one first)"};
    engine_.pointer().Type(text);
    return {};
}

ScriptStatus EngineScriptHost::PadButton(const std::string& name, script::ControlPhase phase) {
    if (!IsKnownControl(ControlKind::PadButton, name)) return ScriptError{"no gamepad button named '" + name + "'"};
    return PressControl(ControlKind::PadButton, name, phase);
}

ScriptStatus EngineScriptHost::PadAxis(const std::string& name, double value) {
    if (!IsKnownControl(ControlKind::PadAxis, name)) return ScriptError{"no gamepad axis named '" + name + "'"};
    engine_.input().SetPadAxis(name, static_cast<float>(value));
    return {};
}

namespace {

// The text a person reads on a control: its own or a child's label, or what an
// input field shows (its text, else its placeholder).
bool ReadsAs(const ui::UiNode& node, std::string_view label) {
    // A live input field decides alone: its own text or placeholder is compared, and a Text
    // component on the same object is not consulted.
    if (const auto* field = node.object->GetComponent<InputField>(); field && field->IsLive()) {
        const std::string& shown = field->text().empty() ? field->placeholder : field->text();
        return EqualsIgnoreCase(Trimmed(shown), label);
    }
    const auto* text = node.object->GetComponent<sky::Text>();
    // Case and outer spaces or newlines do not matter, so "play" finds a label holding "PLAY\n".
    // The caller trims `label`.
    return text && text->IsLive() && EqualsIgnoreCase(Trimmed(text->text), label);
}

}  // namespace

ScriptStatus EngineScriptHost::TapLabel(const std::string& label) {
    // Collected once and used for the whole search, so the reach checks compare controls within
    // one and the same layout.
    const std::vector<ui::UiNode> nodes = ui::CollectUi(engine_, engine_.device().screenSize());
    std::string why;
    // Front to back, as a person sees the screen: the top-most control with the text wins.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // Fully transparent nodes are passed over, since nobody could read them.
        if (it->alpha <= 0.0f || !ReadsAs(*it, Trimmed(label))) continue;
        // The text often sits on a child of the control, so the search climbs from the label to
        // the nearest Selectable. Text with no live control above it is plain text and is passed
        // over.
        Selectable* control = it->object->GetComponentInParent<Selectable>();
        if (!control || !control->IsLive()) continue;
        // The control's own node is needed, not the label's: its rectangle gives the point to tap.
        const ui::UiNode* own = ui::FindNode(nodes, control->gameObject());
        if (!own) continue;
        const ui::ReachCheck reach = ui::CheckReach(nodes, *own, *control);
        if (reach.reach == ui::Reach::NotInteractable) {
            // The reason is kept but the search goes on, because another control further back may
            // read the same and be reachable. If none is, the error gives the reason noted last.
            why = "is not interactable";
            continue;
        }
        if (reach.reach == ui::Reach::Covered) {
            why = std::string("is covered by '") + (reach.cover ? reach.cover->name() : "nothing") + "'";
            continue;
        }
        // At its centre through the one pointer path: a finger where the player last
        // touched the screen, else the mouse.
        UiPointer& pointer = engine_.pointer();
        // Layout coordinates are turned into window pixels, which is what the pointer takes.
        const Vec2 at = pointer.ToWindow(own->rect.center());
        if (engine_.input().lastDevice() == InputDevice::Touch) {
            // Down and up follow at once with no frame between them, unlike TouchTap.
            pointer.FingerDown(kTapFinger, at);
            pointer.FingerUp(kTapFinger);
        } else {
            pointer.Click(at);
        }
        return {};
    }
    // A control that was found but could not be used is told apart from a label that appears
    // nowhere.
    if (!why.empty()) return ScriptError{"the control reading " + script::QuoteText(label) + " " + why};
    return ScriptError{"no control reads " + script::QuoteText(label)};
}

ScriptStatus EngineScriptHost::SetAppForeground(bool foreground) {
    engine_.device().SetAppState(foreground ? AppState::Foreground : AppState::Background);
    return {};
}

ScriptStatus EngineScriptHost::SetNetwork(bool reachable) {
    // Reachable always means the local network here; the script has no way to ask for another kind
    // of connection.
    engine_.device().SetInternetReachability(reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                       : NetworkReachability::NotReachable);
    return {};
}

ScriptStatus EngineScriptHost::SetClock(const script::ClockTime& t) {
    engine_.clock().Set(DateTime::FromCivil(t.year, t.month, t.day, t.hour, t.minute, t.second));
    return {};
}

ScriptStatus EngineScriptHost::SetPref(const std::string& key, const script::PrefValue& value) {
    PreferencesStore& prefs = engine_.prefs();
    // The alternatives go by position: 0 is int, 1 is float, and the rest is string. ReadPref and
    // DumpPrefs count the same way, so a new kind has to be added in all three.
    switch (value.index()) {
        case 0:
            prefs.SetInt(key, std::get<0>(value));
            break;
        case 1:
            prefs.SetFloat(key, std::get<1>(value));
            break;
        default:
            prefs.SetString(key, std::get<2>(value));
            break;
    }
    return {};
}

ScriptStatus EngineScriptHost::LoadScene(const std::string& name) {
    // Asked first, so that a wrong name becomes a script error and LoadScene is called only for a
    // scene that exists.
    if (!engine_.scenes().Has(name)) return ScriptError{"no scene named '" + name + "'"};
    engine_.scenes().LoadScene(name);
    return {};
}

ScriptStatus EngineScriptHost::SetAutopilot(bool on) {
    // Two different failures: no hook means the game offers no autopilot at all, while a hook that
    // answers false found nothing to fly.
    if (!hooks_.autopilot) return ScriptError{"this game has no autopilot yet"};
    if (!hooks_.autopilot(on)) return ScriptError{"no aircraft for the autopilot to fly"};
    return {};
}

ScriptStatus EngineScriptHost::Screenshot(const std::string& file) {
    if (!hooks_.screenshot) return ScriptError{"screenshot needs a window; run without --headless"};
    std::string error;
    // The hook fills in `error` when it fails, and the text is passed on behind the file name.
    if (!hooks_.screenshot(file, error)) return ScriptError{"screenshot " + file + ": " + error};
    return {};
}

// ---- readers ---------------------------------------------------------------

std::string EngineScriptHost::SceneName() const { return engine_.scenes().activeName(); }

ScriptResult<bool> EngineScriptHost::IsActive(const script::ObjectPath& path) const {
    auto object = Resolve(path);
    if (!object.Ok()) return ScriptError{object.Error()};
    return object.Value()->activeInHierarchy();
}

ScriptResult<std::string> EngineScriptHost::Text(const script::ObjectPath& path) const {
    auto object = Resolve(path);
    if (!object.Ok()) return ScriptError{object.Error()};
    // Written with its namespace because this member function has the same name as the component
    // type. Text comes first; an input field gives what was entered, never its placeholder, so an
    // empty one reads as "".
    if (const auto* text = object.Value()->GetComponent<sky::Text>()) return text->text;
    if (const auto* field = object.Value()->GetComponent<InputField>()) return field->text();
    return ScriptError{"'" + path.text + "' has no text"};
}

std::optional<script::PrefValue> EngineScriptHost::ReadPref(script::PrefKind kind, const std::string& key) const {
    const auto value = engine_.prefs().Find(key);
    // The stored type must be the one asked for, and nothing is converted: an int 3 read as a
    // float comes back empty, just like a missing key. The comparison relies on PrefKind being
    // numbered in the order of the stored alternatives.
    if (!value || static_cast<int>(value->index()) != static_cast<int>(kind)) return std::nullopt;
    switch (value->index()) {
        case 0:
            // Built by position so that the kind is stated outright and not left to overload
            // resolution.
            return script::PrefValue(std::in_place_index<0>, std::get<0>(*value));
        case 1:
            return script::PrefValue(std::in_place_index<1>, std::get<1>(*value));
        default:
            return script::PrefValue(std::in_place_index<2>, std::get<2>(*value));
    }
}

// Searches from the mark set in BeginScript onwards.
bool EngineScriptHost::LogHasLine(const std::string& line) const { return engine_.log().Contains(line, logStart_); }

ScriptResult<script::ScriptValue> EngineScriptHost::ReadField(const script::FieldRef& ref) const {
    const ClassInfo* info = ClassRegistry::Find(ref.className);
    if (!info) return ScriptError{"no component class '" + ref.className + "'"};
    const FieldInfo* field = info->FindField(ref.field);
    if (!field) return ScriptError{"class '" + ref.className + "' has no field '" + ref.field + "'"};
    const Component* target = nullptr;
    if (ref.object) {
        auto object = Resolve(*ref.object);
        if (!object.Ok()) return ScriptError{object.Error()};
        for (const auto& c : object.Value()->components()) {
            // With an object named, its first component of the class is taken, live or not. The
            // branch below, without an object, takes only live components, from anywhere in the
            // engine.
            if (c->Class().IsA(ref.className)) {
                target = c.get();
                break;
            }
        }
        if (!target) return ScriptError{"'" + ref.object->text + "' has no " + ref.className};
    } else {
        engine_.VisitComponents([&](Component& c) {
            if (!target && c.IsLive() && c.Class().IsA(ref.className)) target = &c;
        });
        if (!target) return ScriptError{"no live component of class '" + ref.className + "'"};
    }
    // Kept in a local because `list` below points into it.
    FieldValue value = field->get(*target);
    if (ref.index) {
        const auto* list = std::get_if<FieldValue::List>(&value.value);
        if (!list) return ScriptError{ref.text + ": the field is not a list"};
        // The sign is tested before the cast to an unsigned type. For a list of 3 the valid
        // entries are 0 to 2, and 3 gives "no entry 3 (the list has 3)".
        if (*ref.index < 0 || static_cast<std::size_t>(*ref.index) >= list->size()) {
            return ScriptError{ref.text + ": no entry " + std::to_string(*ref.index) + " (the list has " +
                               std::to_string(list->size()) + ")"};
        }
        // Not `value = entry`: the entry lives inside value, which the assignment frees first.
        return ToScriptValue((*list)[static_cast<std::size_t>(*ref.index)]);
    } else if (std::holds_alternative<FieldValue::List>(value.value)) {
        // Asking for a whole list is an error that shows how to name an entry, so a script does
        // not compare against a list by accident.
        return ScriptError{ref.text + " is a list; name an entry as " + ref.field + "[i]"};
    }
    return ToScriptValue(value);
}

ScriptResult<std::vector<std::string>> EngineScriptHost::HiddenControls() const {
    // One line per control and cover, with the sizes where it is so.
    std::vector<std::pair<std::string, std::string>> found;
    // The discs of the touch kit join in only for the size equal to the engine's own screen. If
    // that is none of the sizes checked, they take no part at all.
    for (Vec2 screen : kCheckedScreens) {
        const std::string size = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        // The touch kit's controls know only the engine's screen.
        const std::vector<ui::ScreenDisc> discs =
            screen == engine_.rendering().screenSize() ? ui::ScreenDiscs(engine_) : std::vector<ui::ScreenDisc>{};
        for (const ui::HiddenControl& h : ui::FindHiddenControls(ui::CollectUi(engine_, screen), screen, discs)) {
            const std::string what =
                PathOf(*h.control) + (h.cover ? " under " + PathOf(*h.cover) : std::string(" off the screen"));
            // Findings are grouped by control and cover in order of first sighting. A button lost
            // at two sizes gives one line, such as "Canvas/Play off the screen at 800x600,
            // 1280x720".
            auto at = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.first == what; });
            if (at == found.end()) {
                found.emplace_back(what, size);
            } else {
                at->second += ", " + size;
            }
        }
    }
    std::vector<std::string> lines;
    for (const auto& [what, sizes] : found) lines.push_back(what + " at " + sizes);
    return lines;
}

// ---- dumps -----------------------------------------------------------------

std::string EngineScriptHost::DumpTree() const {
    std::ostringstream out;
    // A std::function and not a plain lambda, because the body calls itself through the name
    // `walk`. It is captured by reference and used only while this method runs.
    const std::function<void(GameObject&, int)> walk = [&](GameObject& o, int depth) {
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name();
        // Marks objects switched off by their own flag. One that is off because of a parent is not
        // marked, although IsActive, which asks about the whole hierarchy, may report it as
        // inactive.
        if (!o.activeSelf()) out << " (inactive)";
        if (o.tag() != "Untagged") out << " #" << o.tag();
        // A component that is switched off is still listed, as in "[Button off]".
        for (const auto& c : o.components()) out << " [" << c->Class().name << (c->enabled() ? "" : " off") << "]";
        out << '\n';
        for (Transform* child : o.transform().children()) walk(child->gameObject(), depth + 1);
    };
    for (GameObject* root : engine_.Roots()) walk(*root, 0);
    return out.str();
}

std::string EngineScriptHost::DumpPrefs() const {
    std::ostringstream out;
    for (const auto& [key, value] : engine_.prefs().Entries()) {
        out << key << " = ";
        switch (value.index()) {
            case 0:
                out << "int " << std::get<0>(value);
                break;
            case 1:
                out << "float " << std::get<1>(value);
                break;
            default:
                // The quotes and the type word keep a string "3" distinct from the int 3. The text
                // inside is written as it stands, without escapes.
                out << "string \"" << std::get<2>(value) << "\"";
                break;
        }
        out << '\n';
    }
    return out.str();
}

std::string EngineScriptHost::DumpLog() const {
    std::ostringstream out;
    engine_.log().ForEach(logStart_, [&out](const LogLine& line) {
        // The two prefixes have equal width, so the messages line up. Only lines since BeginScript
        // are listed.
        out << (line.level == LogLevel::Error ? "error: " : "info:  ") << line.text << '\n';
    });
    return out.str();
}

}  // namespace sky
