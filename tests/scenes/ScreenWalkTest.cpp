#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiQuery.h"
#include "game/core/PrefsKeys.h"
#include "game/level/UIManager.h"
#include "support/SceneScreens.h"

namespace sky::test {
namespace {

// A player's walk through every screen one press away from where they stand: open
// it, leave it by each way out, open it again, and find both the screen left and
// the screen reopened as they were, with nothing stored on the way.

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// A control a player can press now, as `tap` finds one.
struct Control {
    std::string path;
    std::string label;    // its own or its first child's text, upper case
    std::string actions;  // its bound actions, "Class.Action ARG; ..."
    Vec2 centre{0.0f};    // UI frame
};

std::string LabelOf(const GameObject& object) {
    for (const Text* t : object.GetComponentsInChildren<Text>()) {
        if (!t->IsLive() || t->text.empty()) continue;
        std::string s = t->text;
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    return "";
}

std::string ActionsOf(const Selectable& control) {
    const auto* button = dynamic_cast<const Button*>(&control);
    if (!button) return std::string(control.Class().name);
    std::string out;
    for (const BoundAction& a : button->boundActions()) {
        if (!out.empty()) out += "; ";
        out += a.action;
        if (const std::string arg = ArgText(a.arg); !arg.empty()) out += " " + arg;
    }
    return out;
}

std::vector<Control> Pressable(const Engine& engine) {
    const std::vector<ui::UiNode> nodes = ui::CollectUi(engine, const_cast<Engine&>(engine).device().screenSize());
    std::vector<Control> out;
    for (const ui::UiNode& node : nodes) {
        const auto* control = node.object->GetComponent<Selectable>();
        if (!control || !control->IsLive() || !control->IsInteractable() || node.alpha <= 0.0f) continue;
        if (!node.interactable || !node.blocksRaycasts) continue;
        if (ui::Raycast(nodes, node.rect.center()).control != control) continue;
        out.push_back({PathOf(*node.object), LabelOf(*node.object), ActionsOf(*control), node.rect.center()});
    }
    return out;
}

// What a player sees: the controls they can press and every text shown.
struct Look {
    std::set<std::string> controls;
    std::map<std::string, std::string> texts;
};

Look LookOf(const Engine& engine) {
    Look look;
    for (const Control& c : Pressable(engine)) look.controls.insert(c.path + " [" + c.label + "]");
    for (const ui::UiNode& node : ui::CollectUi(engine, const_cast<Engine&>(engine).device().screenSize())) {
        const auto* text = node.object->GetComponent<Text>();
        if (text && text->IsLive() && node.alpha > 0.0f && !text->text.empty())
            look.texts[PathOf(*node.object)] = text->text;
    }
    return look;
}

// The paths of the controls alone: a label that changes (1X to 2X) is the same control.
std::set<std::string> PathsOf(const Look& look) {
    std::set<std::string> out;
    for (const std::string& c : look.controls) out.insert(c.substr(0, c.rfind(" [")));
    return out;
}

bool HasDigit(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// In flight the instruments read on (a heading, a speed, a clock): numbers that change there are no fault.
bool liveReadouts = false;

// Texts that name the controls of the device used last: a way out by the pad changes them, by design.
constexpr std::string_view kFollowsTheDevice[] = {"ControlHints"};

bool FollowsTheDevice(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    return std::any_of(std::begin(kFollowsTheDevice), std::end(kFollowsTheDevice),
                       [&](std::string_view n) { return name == n; });
}

// The differences a player would notice, less the texts that change by themselves.
std::string Differences(const Look& was, const Look& now, const std::set<std::string>& moving) {
    std::string out;
    for (const std::string& c : was.controls)
        if (!now.controls.count(c)) out += "\n    gone: " + c;
    for (const std::string& c : now.controls)
        if (!was.controls.count(c)) out += "\n    new: " + c;
    for (const auto& [path, text] : was.texts) {
        if (moving.count(path) || FollowsTheDevice(path)) continue;
        const auto it = now.texts.find(path);
        if (it == now.texts.end()) {
            out += "\n    text gone: " + path + " \"" + text + "\"";
        } else if (it->second != text && !(liveReadouts && HasDigit(text) && HasDigit(it->second))) {
            out += "\n    text " + path + ": \"" + text + "\" -> \"" + it->second + "\"";
        }
    }
    for (const auto& [path, text] : now.texts)
        if (!moving.count(path) && !FollowsTheDevice(path) && !was.texts.count(path))
            out += "\n    text new: " + path + " \"" + text + "\"";
    return out;
}

using Prefs = std::map<std::string, PrefValue>;

// Keys the game writes and never reads: a press that writes them chooses nothing.
constexpr std::string_view kWriteOnly[] = {keys::kCoins, keys::kReturnFromTalent, keys::kPlayerTalentsUnlockReturn};

Prefs WithoutWriteOnly(Prefs prefs) {
    for (std::string_view key : kWriteOnly) prefs.erase(std::string(key));
    return prefs;
}

// The store as the game reads it.
Prefs PrefsOf(const Engine& engine);

Prefs PrefsOfAll(const Engine& engine) {
    Prefs out;
    for (const auto& [key, value] : const_cast<Engine&>(engine).prefs().Entries()) out[key] = value;
    return out;
}

Prefs PrefsOf(const Engine& engine) { return WithoutWriteOnly(PrefsOfAll(engine)); }

std::string PrefText(const PrefValue& v) {
    switch (v.index()) {
        case 0:
            return std::to_string(std::get<0>(v));
        case 1:
            return std::to_string(std::get<1>(v));
        default:
            return "\"" + std::get<2>(v) + "\"";
    }
}

std::string PrefChanges(const Prefs& was, const Prefs& now) {
    std::string out;
    for (const auto& [key, value] : now) {
        const auto it = was.find(key);
        if (it == was.end()) {
            out += "\n    stored " + key + " = " + PrefText(value);
        } else if (it->second != value) {
            out += "\n    stored " + key + ": " + PrefText(it->second) + " -> " + PrefText(value);
        }
    }
    for (const auto& [key, value] : was)
        if (!now.count(key)) out += "\n    deleted " + key;
    return out;
}

// The ways a player leaves a screen.
enum class Way { Button, Esc, PadB };
struct WayOut {
    Way way;
    const char* name;
};
constexpr WayOut kWaysOut[] = {{Way::Button, "its back button"}, {Way::Esc, "Esc"}, {Way::PadB, "pad B"}};

// What a screen's back or close button reads or calls.
constexpr const char* kBackLabels[] = {"BACK", "CLOSE", "DONE", "CANCEL", "NOT NOW", "X", "×", "RESUME", "NO"};
constexpr const char* kBackActions[] = {"Back", "Close", "Cancel", "Resume", "NotNow"};

// Presses the walk does not make: each with its reason. Presses that load another
// scene, start the level or pay are found as they happen (see Walk).
struct Unpressed {
    const char* action;
    const char* why;
};
constexpr Unpressed kUnpressed[] = {
    {"MainMenu.ExitGame", "quits the game"},
    {"GameManager.PlaneEnter", "boards a plane: the play goes on in another state, no screen to leave"},
    {"UIManager.CloseInstruction", "starts the level; the walk starts again from the level in flight"},
    {"SettingsMenu.CaptureKeyboard", "waits for the next key, which it binds (Esc among them)"},
    {"SettingsMenu.CaptureGamepad", "waits for the next pad control, which it binds"},
};

// Presses after which a screen opens again where the player left it, by design.
constexpr const char* kKeepsItsPlace[] = {
    "SettingsMenu.ShowTab",  // the settings open on the tab last shown
};

// What the walk finds that is the game's own rule, not a fault: each with its reason.
struct Kept {
    const char* finding;
    const char* why;
};
const Kept kKept[] = {
    {"MainMenu* > mainMenuCanvases0/MainMenu_Panel/Weapons [WEAPONS] > mainMenuCanvases2/PowersPanel/Skins [SKINS] > "
     "DONE, opened again: stored something:\n    stored Gun0Skin = 0",
     "DONE on the skins panel stores the skin it leaves the gun in (0 for one not chosen)"},
    {"MainMenu* > mainMenuCanvases0/MainMenu_Panel/EditProfile [EDIT PROFILE] > "
     "mainMenuCanvases0/MainMenu_Panel/ProfilePanel/inputField [] > DONE, opened again: stored something:",
     "the name field was focused: DONE ends the edit, which stores the name as it reads"},
    {"MainMenu* > mainMenuCanvases0/MainMenu_Panel/EditProfile [EDIT PROFILE] > "
     "mainMenuCanvases0/MainMenu_Panel/ProfilePanel/inputField [] > Esc, opened again: stored something:",
     "the same by Esc, which leaves by DONE"},
    {"MainMenu* > mainMenuCanvases0/MainMenu_Panel/EditProfile [EDIT PROFILE] > "
     "mainMenuCanvases0/MainMenu_Panel/ProfilePanel/inputField [] > pad B, opened again: stored something:",
     "the same by the gamepad's B"},
};

// Findings the walk expects until their mends are merged: one row per screen and
// way out, `finding` the start of the line the walk reports. Empty a row when its
// fault is mended; a row that no longer matches fails the test.
struct Known {
    const char* finding;
    const char* fault;
};
// A row's "MainMenu* > " stands for each main menu start. None stand today.
constexpr std::array<Known, 0> kKnown{};

class ScreenWalkTest : public SceneScreensTest {
protected:
    void SetUp() override {
        SceneScreensTest::SetUp();
        world.prefs().SetInt(keys::kFirstTimeKey, 1);
        world.prefs().SetInt("Points", 2000);
        base_ = PrefsOfAll(world.engine);
    }

    void RestorePrefs() {
        PreferencesStore& prefs = world.prefs();
        for (const auto& [key, value] : PrefsOfAll(world.engine))
            if (!base_.count(key)) prefs.DeleteKey(key);
        for (const auto& [key, value] : base_) {
            if (value.index() == 0) prefs.SetInt(key, std::get<0>(value));
            if (value.index() == 1) prefs.SetFloat(key, std::get<1>(value));
            if (value.index() == 2) prefs.SetString(key, std::get<2>(value));
        }
    }

    // The start built afresh on the base store. Twice: what the scene before leaves as
    // it goes (a draw cut short gives its level) lands on the first build, not the walk's.
    void Fresh(const std::function<void()>& reach) {
        RestorePrefs();
        reach();
        RestorePrefs();
        reach();
    }

    void Settle(double seconds = 1.0) { world.RunSeconds(seconds); }
    // The scene as built: gone once it is loaded again (RESTART loads the same name).
    Ref<GameObject> SceneToken() {
        const std::vector<GameObject*> roots = world.engine.Roots();
        return roots.empty() ? Ref<GameObject>() : Ref<GameObject>(roots.back());
    }
    void Press(const Control& c) {
        UiPointer& pointer = world.engine.pointer();
        pointer.Click(pointer.ToWindow(c.centre));
    }
    void Key(ControlKind kind, const char* name) {
        world.input().SetControl(kind, name, true);
        world.Frames(1);
        world.input().SetControl(kind, name, false);
    }
    // Copies: the lists are taken afresh for each look.
    std::optional<Control> Find(const std::vector<Control>& controls, const std::string& path) {
        for (const Control& c : controls)
            if (c.path == path) return c;
        return std::nullopt;
    }
    // The texts that change while the player only looks (clocks, countdowns).
    void NoteMoving(const Look& at) {
        Settle(0.6);
        const Look later = LookOf(world.engine);
        for (const auto& [path, text] : at.texts) {
            const auto it = later.texts.find(path);
            if (it == later.texts.end() || it->second != text) moving_.insert(path);
        }
    }
    void Report(const std::string& line) { findings_.push_back(line); }

    // Every new control that reads or calls as a back or close button.
    std::vector<Control> BackButtons(const std::vector<Control>& open, const Look& from) {
        std::vector<Control> out;
        for (const Control& c : open) {
            if (from.controls.count(c.path + " [" + c.label + "]")) continue;
            const bool reads = std::any_of(std::begin(kBackLabels), std::end(kBackLabels),
                                           [&](const char* l) { return c.label == l; });
            const bool calls = std::any_of(std::begin(kBackActions), std::end(kBackActions),
                                           [&](const char* a) { return c.actions.find(a) != std::string::npos; });
            if (reads || calls) out.push_back(c);
        }
        return out;
    }
    // The screen's own back or close button: a new control that reads as one, else
    // one that calls as one.
    std::optional<Control> BackButton(const std::vector<Control>& open, const Look& from) {
        auto fresh = [&](const Control& c) { return !from.controls.count(c.path + " [" + c.label + "]"); };
        for (const Control& c : open) {
            for (const char* label : kBackLabels)
                if (fresh(c) && c.label == label) return c;
        }
        for (const Control& c : open) {
            for (const char* action : kBackActions)
                if (fresh(c) && c.actions.find(action) != std::string::npos) return c;
        }
        return std::nullopt;
    }

    bool LeaveBy(Way way, const std::vector<Control>& open, const Look& from, const std::string& where) {
        switch (way) {
            case Way::Button:
                if (const std::optional<Control> back = BackButton(open, from)) {
                    notes_.push_back(where + ": " + back->path + " [" + back->label + "]");
                    Press(*back);
                    return true;
                }
                Report(where + ": no back or close button");
                return false;
            case Way::Esc:
                Key(ControlKind::Key, "Escape");
                return true;
            case Way::PadB:
                Key(ControlKind::PadButton, "b");
                return true;
        }
        return false;
    }

    void Walk(const std::string& start, const std::function<void()>& reach);
    void WalkControl(const std::string& start, const std::function<void()>& reach, const Control& control);
    // One press further in (a tab, an arrow, a sub-screen), then out of the screen by
    // each way that left it, and in again: the screen is as it first opened.
    struct Opened {
        Look before;           // where it was opened from
        Look open;             // as it first opened
        Prefs stored;          // the store as it first opened
        Prefs writes;          // what opening it stored
        std::set<Way> leaves;  // the ways out that left it
    };
    void WalkInside(const std::string& start, const std::function<void()>& reach, const Control& outer,
                    const Control& inner, const Opened& opened);
    bool LeaveAll(Way way, const Look& to, const std::string& firstButton = "");
    struct Inside {
        bool stores = false;  // the press inside paid or stored a choice (it shows when the screen opens again)
        bool leaves = false;  // it loaded a scene (another, or this one again)
    };
    Inside OpenInside(const std::function<void()>& reach, const Control& outer, const Control& inner);
    void CheckFindings();

    Prefs base_;
    std::set<std::string> moving_;
    std::vector<std::string> findings_;
    std::vector<std::string> notes_;
    std::vector<std::string> walked_;  // the starts this test walked, for its rows of kKnown
};

void ScreenWalkTest::Walk(const std::string& start, const std::function<void()>& reach) {
    walked_.push_back(start + " > ");
    Fresh(reach);
    const std::vector<Control> controls = Pressable(world.engine);
    if (controls.empty()) Report(start + ": nothing to press");
    for (const Control& c : controls) {
        const auto skip = std::find_if(std::begin(kUnpressed), std::end(kUnpressed),
                                       [&](const Unpressed& u) { return c.actions.find(u.action) == 0; });
        if (skip != std::end(kUnpressed)) {
            notes_.push_back(start + " > " + c.path + " [" + c.label + "]: not pressed, " + skip->why);
            continue;
        }
        WalkControl(start, reach, c);
    }
}

void ScreenWalkTest::WalkControl(const std::string& start, const std::function<void()>& reach, const Control& control) {
    const std::string where = start + " > " + control.path + " [" + control.label + "]";
    Fresh(reach);
    const std::string scene = world.engine.scenes().activeName();
    const Ref<GameObject> token = SceneToken();
    const Look before = LookOf(world.engine);
    NoteMoving(before);
    const Prefs atStart = PrefsOf(world.engine);
    const std::optional<Control> own = Find(Pressable(world.engine), control.path);
    if (!own) return Report(where + ": gone from a fresh start");
    Press(*own);
    Settle();
    if (world.engine.scenes().activeName() != scene || !token) {
        notes_.push_back(where + ": opens the scene " + world.engine.scenes().activeName());
        return;
    }
    const Look open = LookOf(world.engine);
    // A screen covers some of what was there and brings controls of its own.
    const std::set<std::string> was = PathsOf(before), now = PathsOf(open);
    const bool covers = std::any_of(was.begin(), was.end(), [&](const std::string& c) { return !now.count(c); });
    const bool brings = std::any_of(now.begin(), now.end(), [&](const std::string& c) { return !was.count(c); });
    if (!covers || !brings) {
        notes_.push_back(where + ": acts in place");
        return;
    }
    NoteMoving(open);
    const Prefs opened = PrefsOf(world.engine);
    const bool pays = std::get<0>(opened.count("Points") ? opened.at("Points") : PrefValue{0}) <
                      std::get<0>(atStart.count("Points") ? atStart.at("Points") : PrefValue{0});
    if (pays) notes_.push_back(where + ": pays; left once, not opened again");
    Opened first{before, open, opened, {}, {}};
    for (const auto& [key, value] : opened)
        if (!atStart.count(key) || atStart.at(key) != value) first.writes[key] = value;
    const std::vector<Control> inside = Pressable(world.engine);
    const std::optional<Control> firstBack = BackButton(inside, before);
    for (const WayOut& way : kWaysOut) {
        const std::string step = where + " > " + way.name;
        const std::vector<Control> openControls = Pressable(world.engine);
        if (!LeaveBy(way.way, openControls, before, step)) continue;
        Settle();
        if (world.engine.scenes().activeName() != scene) {
            Report(step + ": leaves for the scene " + world.engine.scenes().activeName());
            return;
        }
        if (!token) Settle(1.5);  // the screen's way back builds its scene again: let it open
        const Look back = LookOf(world.engine);
        if (back.controls == open.controls) {
            Report(step + ": does not leave the screen");
            continue;
        }
        first.leaves.insert(way.way);
        if (const std::string d = Differences(before, back, moving_); !d.empty())
            Report(step + ": the screen left is not as it was:" + d);
        if (const std::string p = PrefChanges(opened, PrefsOf(world.engine)); !p.empty())
            Report(step + ": leaving stored something:" + p);
        if (pays) return;
        const std::optional<Control> again = Find(Pressable(world.engine), control.path);
        if (!again) return Report(step + ": cannot be opened again");
        Press(*again);
        Settle();
        if (const std::string d = Differences(open, LookOf(world.engine), moving_); !d.empty())
            Report(step + ", opened again: the screen is not as it was:" + d);
        if (const std::string p = PrefChanges(opened, PrefsOf(world.engine)); !p.empty())
            Report(step + ", opened again: stored something:" + p);
    }
    if (pays) return;
    for (const Control& c : inside) {
        if (firstBack && c.path == firstBack->path) continue;
        if (first.before.controls.count(c.path + " [" + c.label + "]")) continue;  // the screen beneath
        if (std::any_of(std::begin(kUnpressed), std::end(kUnpressed),
                        [&](const Unpressed& u) { return c.actions.find(u.action) == 0; }))
            continue;
        WalkInside(start, reach, control, c, first);
    }
}

// Leaves by `way` (again where a sub-screen closes first) until the look is `to`'s
// controls; false when a press changes nothing or three do not get there.
bool ScreenWalkTest::LeaveAll(Way way, const Look& to, const std::string& firstButton) {
    for (int i = 0; i < 3; ++i) {
        const Look at = LookOf(world.engine);
        if (at.controls == to.controls) return true;
        if (way == Way::Button) {
            const std::vector<Control> now = Pressable(world.engine);
            // The button found the first time, or (a draw that won another talent this
            // time shows that talent's panel) the back or close button showing now.
            std::optional<Control> back = i == 0 && !firstButton.empty() ? Find(now, firstButton) : std::nullopt;
            if (!back) back = BackButton(now, to);
            if (!back) return false;
            Press(*back);
        } else {
            Key(way == Way::Esc ? ControlKind::Key : ControlKind::PadButton, way == Way::Esc ? "Escape" : "b");
        }
        Settle();
        if (LookOf(world.engine).controls == at.controls) return false;
    }
    return LookOf(world.engine).controls == to.controls;
}

// From a fresh start: the screen opened, then the press inside it.
ScreenWalkTest::Inside ScreenWalkTest::OpenInside(const std::function<void()>& reach, const Control& outer,
                                                  const Control& inner) {
    Fresh(reach);
    const std::string scene = world.engine.scenes().activeName();
    const Ref<GameObject> token = SceneToken();
    if (const std::optional<Control> b = Find(Pressable(world.engine), outer.path)) Press(*b);
    Settle();
    const Prefs was = PrefsOf(world.engine);
    if (const std::optional<Control> c = Find(Pressable(world.engine), inner.path)) Press(*c);
    Settle(8.0);  // a claim counts up before it is written; a talent draw turns for 7.6 s
    return {PrefsOf(world.engine) != was, world.engine.scenes().activeName() != scene || !token};
}

void ScreenWalkTest::WalkInside(const std::string& start, const std::function<void()>& reach, const Control& outer,
                                const Control& inner, const Opened& opened) {
    const std::string where =
        start + " > " + outer.path + " [" + outer.label + "] > " + inner.path + " [" + inner.label + "]";
    if (OpenInside(reach, outer, inner).leaves) return;
    // Each back or close button that shows now is a way out of its own.
    struct Exit {
        Way way;
        std::string button;
        std::string name;
    };
    std::vector<Exit> exits;
    if (opened.leaves.count(Way::Button)) {
        for (const Control& b : BackButtons(Pressable(world.engine), opened.before))
            exits.push_back({Way::Button, b.path, b.label});
    }
    if (opened.leaves.count(Way::Esc)) exits.push_back({Way::Esc, "", "Esc"});
    if (opened.leaves.count(Way::PadB)) exits.push_back({Way::PadB, "", "pad B"});
    for (const Exit& exit : exits) {
        const std::string step = where + " > " + exit.name;
        // What a purchase bought or a choice made shows when the screen opens again
        // (unless opening it sets the choice back): then only the store is compared.
        const bool stores = OpenInside(reach, outer, inner).stores;
        const bool keepsPlace =
            inner.actions == "Slider" || std::any_of(std::begin(kKeepsItsPlace), std::end(kKeepsItsPlace),
                                                     [&](const char* a) { return inner.actions.find(a) == 0; });
        Prefs expected = PrefsOf(world.engine);
        if (!LeaveAll(exit.way, opened.before, exit.button)) {
            Report(step + ": does not lead back out");
            continue;
        }
        // A press that paid may show what it bought beneath (the rank a talent raised).
        if (const std::string d = Differences(opened.before, LookOf(world.engine), moving_); !d.empty() && !stores)
            Report(step + ": the screen left is not as it was:" + d);
        const std::optional<Control> again = Find(Pressable(world.engine), outer.path);
        if (!again) {
            Report(step + ": cannot be opened again");
            continue;
        }
        Press(*again);
        Settle();
        // Opening it again may write again what opening it wrote the first time.
        Prefs now = PrefsOf(world.engine);
        for (const auto& [key, value] : opened.writes) {
            const auto at = now.find(key);
            if (at != now.end() && at->second == value) expected[key] = value;
        }
        const bool lasting = stores && WithoutWriteOnly(PrefsOf(world.engine)) != WithoutWriteOnly(opened.stored);
        if (const std::string d = Differences(opened.open, LookOf(world.engine), moving_);
            !d.empty() && !lasting && !keepsPlace)
            Report(step + ", opened again: the screen is not as it was:" + d);
        if (const std::string p = PrefChanges(expected, PrefsOf(world.engine)); !p.empty())
            Report(step + ", opened again: stored something:" + p);
    }
}

// The concrete prefixes of a row: "MainMenu* > " stands for each main menu start walked.
std::vector<std::string> Prefixes(const std::string& row, const std::vector<std::string>& walked) {
    const std::string wild = "MainMenu* > ";
    if (row.rfind(wild, 0) != 0) return {row};
    std::vector<std::string> out;
    for (const std::string& start : walked)
        if (start.rfind("MainMenu", 0) == 0) out.push_back(start + row.substr(wild.size()));
    return out;
}

bool Matches(const std::string& finding, const std::string& row, const std::vector<std::string>& walked) {
    for (const std::string& prefix : Prefixes(row, walked))
        if (finding.rfind(prefix, 0) == 0) return true;
    return false;
}

void ScreenWalkTest::CheckFindings() {
    std::vector<bool> used(std::size(kKnown), false);
    for (const std::string& f : findings_) {
        if (std::any_of(std::begin(kKept), std::end(kKept),
                        [&](const Kept& k) { return Matches(f, k.finding, walked_); }))
            continue;
        bool known = false;
        for (std::size_t k = 0; k < std::size(kKnown); ++k) {
            if (Matches(f, kKnown[k].finding, walked_)) known = used[k] = true;
        }
        if (known) {
            std::printf("known: %s\n", f.c_str());
        } else {
            ADD_FAILURE() << f;
        }
    }
    for (std::size_t k = 0; k < std::size(kKnown); ++k) {
        const std::string row = kKnown[k].finding;
        bool walked = false;
        for (const std::string& prefix : Prefixes(row, walked_))
            for (const std::string& start : walked_) walked = walked || prefix.rfind(start, 0) == 0;
        if (walked && !used[k])
            ADD_FAILURE() << "no longer found (" << kKnown[k].fault << "), remove its row: " << kKnown[k].finding;
    }
    if (std::getenv("SKY_WALK_NOTES"))
        for (const std::string& n : notes_) std::printf("note: %s\n", n.c_str());
}

TEST_F(ScreenWalkTest, FromTheMainMenu) {
    Walk("MainMenu", [this] { Open("MainMenu"); });
    // A player who has flown a level: the talents open too.
    Walk("MainMenu after a level", [this] {
        world.prefs().SetInt(keys::kCurrentLevel, 1);
        Open("MainMenu");
    });
    CheckFindings();
}

TEST_F(ScreenWalkTest, FromEachModesPlayScene) {
    liveReadouts = true;
    for (int mode = 1; mode <= 6; ++mode) {
        const auto briefing = [this, mode] {
            world.prefs().SetInt(keys::kMode, mode);
            world.prefs().SetInt(keys::kCurrentLevel, 0);
            Open("GamePlay");
            Settle(5.0);  // the briefing types itself out
        };
        const auto flying = [this, briefing] {
            briefing();
            if (UIManager* ui = UIManager::instance.Get()) ui->CloseInstruction();
            Settle(0.5);
        };
        Walk("GamePlay mode " + std::to_string(mode) + " briefing", briefing);
        Walk("GamePlay mode " + std::to_string(mode) + " flying", flying);
    }
    liveReadouts = false;
    CheckFindings();
}

}  // namespace
}  // namespace sky::test
