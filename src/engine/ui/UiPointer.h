#pragma once

#include <string_view>

#include "engine/base/Math.h"
#include "engine/core/Handles.h"
#include "engine/ui/UiList.h"

namespace sky {

class Engine;
class Selectable;
class InputField;

// The one way a pointer reaches the UI: the mouse, touches and the automation's
// taps all come here, and a front end only forwards its events. Points are window
// pixels from the top left, as SDL reports them; the engine's screen size
// (device().screenSize(), the window's size in those units) maps them to the UI's
// frame. A press takes the top-most control under the point; its release over the
// same control clicks a button or toggle and focuses an input field; a pressed
// slider follows the pointer while it moves. A press elsewhere ends the edit of a
// focused field.
//
// Fingers also reach the input's touches (the touch kit's stick and buttons, the
// camera's drag); the first finger down is the UI's pointer until it lifts. The
// mouse moves the input's mouse position, and a left press no control takes is the
// bound "left" mouse button. Call between frames, on the main thread.
class UiPointer {
public:
    enum class MouseButton { Left, Right, Middle };

    explicit UiPointer(Engine& engine) : engine_(engine) {}

    void MouseMove(Vec2 window);
    void MouseDown(MouseButton button, Vec2 window);
    void MouseUp(MouseButton button, Vec2 window);
    // A left click where a person would click: down and up at one point.
    void Click(Vec2 window);

    void FingerDown(int id, Vec2 window);
    void FingerMove(int id, Vec2 window);
    void FingerUp(int id);

    // Typing goes to the focused field; Return, Enter or Escape (or a press
    // elsewhere) ends the edit.
    bool editing() const;
    void Type(std::string_view utf8);
    void Backspace();
    void EndEdit();
    // A key by its scancode name while a field is edited: true when the edit took
    // it. While a field is edited no key reaches the game's bindings.
    bool EditKey(std::string_view scancodeName);

    // Where the pointer last pressed, moved or let go, in the UI's frame (pixels
    // from the bottom left): a control reads where it was clicked from here.
    Vec2 position() const { return position_; }
    Vec2 ToUi(Vec2 window) const;
    Vec2 ToWindow(Vec2 ui) const;

    // The control this pointer is clicking, while its click actions run; null at
    // other times (a click by the keyboard's focus or a script's `press`).
    Selectable* clicking() const;
    Selectable* hovered() const;
    Selectable* pressed() const;
    InputField* focused() const;
    // For the UI list: which controls to draw lit, pressed or with a caret.
    UiPointerState State() const;

private:
    // The UI's share of a press, a move and a release; true when the UI took the press.
    bool Down(Vec2 ui);
    void Move(Vec2 ui);
    void Up(Vec2 ui);
    void Drag(Vec2 ui);

    Engine& engine_;
    Ref<Selectable> hovered_;
    Ref<Selectable> pressed_;
    Ref<InputField> focused_;
    Ref<Selectable> clicking_;
    Vec2 position_{0.0f};
    int finger_ = -1;  // the finger that is the UI's pointer, -1 when none
    Vec2 fingerAt_{0.0f};
};

}  // namespace sky
