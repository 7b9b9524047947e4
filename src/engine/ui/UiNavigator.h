#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Handles.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"

namespace sky {

class Engine;
class GameObject;
class Selectable;
class Canvas;

// The keyboard's and the gamepad's way through the menus: a focus on one of the
// controls a person could press now (live, interactable, visible, not covered at its
// centre; buttons, toggles and sliders) on the canvases whose navigation applies.
//
// The focus shows only while the player's last input was a key or the pad: the
// control is highlighted and a frame of plain UI images, on a canvas above all
// others, is drawn round it. A mouse or a touch hides it again. While it shows,
// "UiHorizontal"/"UiVertical" (arrows, d-pad, left stick, repeating while held) move
// it to the nearest control that way or step a focused slider along its track,
// "UiNext" (Tab, Shift backwards) steps through the controls in reading order and
// "Submit" (Enter, pad A) clicks the focused button or toggle as a mouse would once
// the player navigates: has moved the focus or brought it up with a direction since
// the mouse or a touch was last used (before that, Enter keeps the screen's own
// shortcut: its OK, a claim, closing an ad); that press of "Submit" is then used up, so no shortcut presses a
// second button with it. The first key or pad press only brings the focus up. A control's screen is the
// outermost panel (a raycast-target graphic) between it and its canvas, else the
// canvas. The top-most screen is the panel of the top-most control on a panel, else
// the top-most control's canvas: when it changes (a dialog opens or closes), or the
// focus is gone or covered, the focus goes to its first control in hierarchy order.
class UiNavigator {
public:
    struct Settings {
        float repeatDelay = 0.4f;      // real seconds a direction is held before it repeats
        float repeatInterval = 0.15f;  // real seconds between repeats
        float axisThreshold = 0.5f;    // how far an axis is pushed to count as a direction
        int sliderSteps = 10;          // a press moves a slider by its range over this
        Color frameColor = Color::Hex(0xFFB52EFF);
    };
    Settings settings;
    bool enabled = true;

    // Engine: once a frame, after the Starts and before the fixed steps, so a press
    // it uses up is used up for every Update.
    void Step(Engine& engine);

    // Where the focus rests, shown or not.
    Selectable* focused() const;
    bool shown() const { return shown_; }

private:
    struct Candidate {
        Selectable* control;
        Rect rect;
        float pixelsPerUnit;
        const Canvas* canvas;
        GameObject* screen;  // the outermost panel it sits on, or its canvas
    };
    std::vector<Candidate> Candidates(Engine& engine) const;
    void Hide();
    void Focus(Selectable* control);
    void Handle(Engine& engine, const std::vector<Candidate>& candidates, const Candidate& current, Vec2 dir);
    // The direction to act on this frame: on a press, then repeating while held.
    Vec2 HeldDirection(Engine& engine);
    void ShowFrame(Engine& engine, const Candidate& at);

    Ref<Selectable> focus_;
    Ref<GameObject> frame_;
    Ref<GameObject> topScreen_;  // the screen of the top-most control last frame
    bool chosen_ = false;        // the player navigates: moved the focus since it last showed
    bool shown_ = false;
    Vec2 held_{0.0f};
    double heldFor_ = 0.0;
    double nextRepeat_ = 0.0;
};

namespace ui {

// The control nearest to `from` in `direction` (a unit vector, y up) among `rects`:
// only those ahead of it count, those off to the side weigh twice. -1 when none.
int NearestInDirection(const Rect& from, Vec2 direction, const std::vector<Rect>& rects);
// Indexes of `rects` in reading order: rows from the top (a row holds the rectangles
// whose centres lie within half the first one's height), each from the left.
std::vector<int> ReadingOrder(const std::vector<Rect>& rects);

}  // namespace ui
}  // namespace sky
