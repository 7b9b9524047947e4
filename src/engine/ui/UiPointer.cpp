/*
 * Turns mouse, finger and typing events into presses, drags, clicks and text edits on the UI's
 * controls, and passes on to the input what the bindings and touches need. Event handlers convert
 * window points to the UI's frame, then share one press, drag and release path. A press stores the
 * control in pressed_, drags act on that control wherever the pointer goes, and the release clicks
 * it only if it is still under the point. Focus outlives the release and directs typing until the
 * edit ends.
 */
#include "engine/ui/UiPointer.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiQuery.h"

namespace sky {
namespace {

const char* ControlName(UiPointer::MouseButton button) {
    switch (button) {
        case UiPointer::MouseButton::Left:
            return "left";
        case UiPointer::MouseButton::Right:
            return "right";
        case UiPointer::MouseButton::Middle:
            return "middle";
    }
    return "left";
}

// Drops bytes from the end up to and including the first that is not a UTF-8 continuation byte
// (10xxxxxx). For C3 A9 it removes A9, goes on, removes C3 and stops, so no half character is
// left.
void PopLastUtf8(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

Vec2 UiPointer::ToUi(Vec2 window) const {
    const Vec2 screen = engine_.device().screenSize();
    // The same size is passed twice, so the scale is 1 and only y is flipped; ToWindow undoes
    // exactly that.
    return ui::WindowToUi(window, screen, screen);
}

Vec2 UiPointer::ToWindow(Vec2 ui) const { return Vec2(ui.x, engine_.device().screenSize().y - ui.y); }

// ---- the UI's share ------------------------------------------------------------

bool UiPointer::Down(Vec2 point) {
    position_ = point;
    const std::vector<ui::UiNode> nodes = ui::CollectUi(engine_, engine_.device().screenSize());
    const ui::UiHit hit = ui::Raycast(nodes, point);
    Selectable* control = hit.control;
    // Pressing the field already being edited keeps its edit going.
    if (InputField* field = focused_.Get(); field && control != field) EndEdit();
    pressed_ = nullptr;
    if (control && control->IsInteractable()) {
        pressed_ = control;
        // A slider jumps to the pressed point at once, without waiting for a move.
        Drag(point);
    }
    // The answer follows hit.object, not pressed_, so a control that is not interactable does not
    // by itself let the press through.
    return hit.object != nullptr;
}

void UiPointer::Move(Vec2 point) {
    position_ = point;
    const ui::UiHit hit = ui::Raycast(engine_, point, engine_.device().screenSize());
    hovered_ = hit.control && hit.control->IsInteractable() ? hit.control : nullptr;
    Drag(point);
}

void UiPointer::Drag(Vec2 point) {
    auto* slider = dynamic_cast<Slider*>(pressed_.Get());
    if (!slider || !slider->IsInteractable()) return;
    // The layout is collected afresh for each drag, so the track matches where the slider is now.
    // If it has no node, its value stays as it was.
    const std::vector<ui::UiNode> nodes = ui::CollectUi(engine_, engine_.device().screenSize());
    if (const ui::UiNode* node = ui::FindNode(nodes, slider->gameObject())) {
        slider->SetNormalizedValue(
            ui::SliderValueAt(ui::SliderTrack(node->rect, slider->direction), slider->direction, point));
    }
}

void UiPointer::Up(Vec2 point) {
    position_ = point;
    Selectable* pressed = pressed_.Get();
    // Cleared before any click action runs, so those actions see no pressed control and every
    // early return below leaves the press finished.
    pressed_ = nullptr;
    if (!pressed) return;
    const ui::UiHit hit = ui::Raycast(engine_, point, engine_.device().screenSize());
    // Sliding off a control before letting go cancels the click.
    if (hit.control != pressed || !pressed->IsInteractable()) return;
    // Set only around the click, so that clicking() answers while the actions run.
    clicking_ = pressed;
    if (auto* button = dynamic_cast<Button*>(pressed)) {
        button->Click();
    } else if (auto* toggle = dynamic_cast<Toggle*>(pressed)) {
        toggle->Click();
    } else if (auto* field = dynamic_cast<InputField*>(pressed)) {
        focused_ = field;
    }
    clicking_ = nullptr;
}

// ---- the mouse -----------------------------------------------------------------

void UiPointer::MouseMove(Vec2 window) {
    const Vec2 point = ToUi(window);
    engine_.input().SetMousePosition(point);
    engine_.input().NoteMouseUsed();  // the keyboard's focus goes
    Move(point);
}

void UiPointer::MouseDown(MouseButton button, Vec2 window) {
    Input& input = engine_.input();
    const Vec2 point = ToUi(window);
    input.SetMousePosition(point);
    input.NoteMouseUsed();
    // Other buttons skip the UI and go straight to the bindings.
    if (button != MouseButton::Left) {
        input.SetControl(ControlKind::MouseButton, ControlName(button), true);
        return;
    }
    // Only a press no control took is the mouse button the bindings see.
    if (!Down(point)) input.SetControl(ControlKind::MouseButton, "left", true);
}

void UiPointer::MouseUp(MouseButton button, Vec2 window) {
    Input& input = engine_.input();
    const Vec2 point = ToUi(window);
    input.SetMousePosition(point);
    if (button == MouseButton::Left) Up(point);
    // Sent even when the UI took the press, so a button the bindings saw go down is released
    // wherever the pointer ends up.
    input.SetControl(ControlKind::MouseButton, ControlName(button), false);
}

void UiPointer::Click(Vec2 window) {
    // The move comes first so that hover and mouse position are current before the press.
    MouseMove(window);
    MouseDown(MouseButton::Left, window);
    MouseUp(MouseButton::Left, window);
}

// ---- fingers -------------------------------------------------------------------

void UiPointer::FingerDown(int id, Vec2 window) {
    const Vec2 point = ToUi(window);
    // Every finger is reported to the input, including one the UI also uses; the checks below
    // limit only the UI's share.
    engine_.input().TouchDown(id, point);
    if (finger_ >= 0) return;
    finger_ = id;
    fingerAt_ = point;
    // A finger does not hover, and its moves call Drag rather than Move, so this stays null during
    // a touch.
    hovered_ = nullptr;
    Down(point);
}

void UiPointer::FingerMove(int id, Vec2 window) {
    const Vec2 point = ToUi(window);
    engine_.input().TouchMove(id, point);
    if (id != finger_) return;
    fingerAt_ = point;
    position_ = point;
    Drag(point);
}

void UiPointer::FingerUp(int id) {
    engine_.input().TouchUp(id);
    if (id != finger_) return;
    finger_ = -1;
    // A lift carries no position, so the release happens at the finger's last known point.
    Up(fingerAt_);
}

// ---- typing --------------------------------------------------------------------

bool UiPointer::editing() const {
    const InputField* field = focused_.Get();
    // A focused field that stops being interactable keeps the focus but takes no keys, so EditKey
    // then returns false.
    return field && field->IsInteractable();
}

void UiPointer::Type(std::string_view utf8) {
    InputField* field = focused_.Get();
    if (!field || !field->IsInteractable()) return;
    // Typed text is always added at the end.
    field->SetText(field->text() + std::string(utf8));
}

void UiPointer::Backspace() {
    InputField* field = focused_.Get();
    if (!field || !field->IsInteractable()) return;
    std::string text = field->text();
    PopLastUtf8(text);
    field->SetText(text);
}

void UiPointer::EndEdit() {
    InputField* field = focused_.Get();
    // Focus is dropped before the field is told, so a nested call to EndEdit finds nothing and
    // does no work.
    focused_ = nullptr;
    if (field) field->EndEdit();
}

bool UiPointer::EditKey(std::string_view name) {
    if (!editing()) return false;
    if (name == "Backspace") Backspace();
    if (name == "Return" || name == "Keypad Enter" || name == "Escape") EndEdit();
    // Keys with no action here count as taken too, which keeps typed letters from triggering
    // bindings.
    return true;
}

Selectable* UiPointer::clicking() const { return clicking_.Get(); }
Selectable* UiPointer::hovered() const { return hovered_.Get(); }
Selectable* UiPointer::pressed() const { return pressed_.Get(); }
InputField* UiPointer::focused() const { return focused_.Get(); }

UiPointerState UiPointer::State() const {
    // A control that is null gives a default ObjectId.
    auto id = [](const Object* o) { return o ? o->Id() : ObjectId{}; };
    return UiPointerState{id(hovered_.Get()), id(pressed_.Get()), id(focused_.Get())};
}

}  // namespace sky
