/*
 * Moves an on-screen cursor by the input axes and clicks the control under its centre. Update
 * decides each frame whether the cursor is shown, moves it and then handles the buttons, so a
 * click lands at the position just reached. Move works in canvas units, while Click works in
 * screen pixels taken from the collected UI nodes.
 */
#include "kits/drawing/PadCursor.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQuery.h"
#include "kits/drawing/ColouringBoard.h"

namespace sky {

namespace {
// Compared with the length of both axes together: 0.15 on each gives about 0.21 and moves the
// cursor.
constexpr float kDeadZone = 0.2f;

// The result points into `nodes`, so it is valid only while that vector lives unchanged.
const ui::UiNode* NodeOf(const std::vector<ui::UiNode>& nodes, const GameObject* object) {
    for (const ui::UiNode& n : nodes) {
        if (n.object == object) return &n;
    }
    return nullptr;
}
}  // namespace

void PadCursor::Reflect(ClassBuilder<PadCursor>& c) {
    c.Action("Click", &PadCursor::Click);
    c.Field("speed", &PadCursor::speed);
    c.Field("shown", &PadCursor::shown_);
    c.Field("visual", &PadCursor::visual);
}

void PadCursor::Start() {
    // Without this, a mouse resting away from the origin would count as moved in the first Update.
    lastMouse_ = engine().input().mousePosition();
    Show(false);
}

void PadCursor::Show(bool shown) {
    shown_ = shown;
    if (GameObject* v = visual.Get()) v->SetActive(shown);
}

void PadCursor::Update() {
    const Input& input = engine().input();
    const Vec2 mouse = input.mousePosition();
    // Hiding comes before the stick is read, so a stick held in the same frame shows the cursor
    // again.
    if (input.touchCount() > 0 || mouse != lastMouse_) Show(false);
    lastMouse_ = mouse;
    const Vec2 stick{input.GetAxis("Horizontal"), input.GetAxis("Vertical")};
    if (glm::length(stick) > kDeadZone) {
        Show(true);
        // Unscaled time keeps the cursor moving when the game's time scale is zero.
        Move(stick * speed * engine().time().unscaledDeltaTime());
    }
    if (shown_ && (input.GetButtonDown("Fire1") || input.GetButtonDown("Submit"))) Click();
}

void PadCursor::Move(Vec2 delta) {
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    Vec2 bounds{1920.0f, 1080.0f};
    const std::vector<ui::UiNode> nodes = ui::CollectUi(engine(), engine().device().screenSize());
    Transform* parent = transform().parent();
    if (const ui::UiNode* p = parent ? NodeOf(nodes, &parent->gameObject()) : nullptr; p && p->pixelsPerUnit > 0.0f) {
        // The rect is in pixels: 960 pixels at 0.5 pixels per unit make 1920 units. Without a
        // usable parent node the default bounds stay.
        bounds = p->rect.size() / p->pixelsPerUnit;
    }
    rect->anchoredPosition = glm::clamp(rect->anchoredPosition + delta, Vec2(0.0f), bounds);
}

void PadCursor::Click() {
    // The engine's screen, as the board and every pointer map their points.
    const Vec2 screen = engine().device().screenSize();
    const std::vector<ui::UiNode> nodes = ui::CollectUi(engine(), screen);
    const ui::UiNode* me = NodeOf(nodes, &gameObject());
    if (!me) return;
    const Vec2 point = me->rect.center();
    const ui::UiHit hit = ui::Raycast(nodes, point);
    if (!hit.control) return;
    // A board gets the point directly, since its OnPointerClick takes no position and would look
    // for a cursor itself.
    if (auto* board = hit.control->gameObject().GetComponent<ColouringBoard>()) {
        board->FillAtPoint(point);
        return;
    }
    ui::ClickAt(engine(), point, screen);
}

}  // namespace sky
