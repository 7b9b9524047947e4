/*
 * Turns the scene's UI into a flat list of drawing data for one frame. ExtractUi collects the
 * laid-out nodes, indexes them by object and adds each node's image, raw image and text in that
 * order, then lets the screen widgets describe themselves. AddImage works out a control's look
 * from its own state and the pointer's, while AddText takes a label's look from the control on its
 * parent object. Both use the index to find the rectangles of turned parents, so the node list has
 * to outlive it.
 */
#include "engine/ui/UiList.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScreenWidget.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQuery.h"

namespace sky {
namespace {

using NodeIndex = std::unordered_map<const GameObject*, const ui::UiNode*>;

// Alpha is left alone, so a brighter colour is no more opaque.
Color Scaled(const Color& c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }
// Moves each channel halfway to the colour's brightness: pure red has l = 0.3 and becomes (0.65,
// 0.15, 0.15).
Color Greyed(const Color& c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return Color{(c.r + l) * 0.5f, (c.g + l) * 0.5f, (c.b + l) * 0.5f, c.a};
}

// The turns of the element and its parents below the canvas, each about its pivot.
std::vector<UiTurn> TurnsOf(const GameObject& object, const NodeIndex& nodes) {
    std::vector<UiTurn> turns;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (o.GetComponent<Canvas>()) break;
        const float z = WrapAngle180(t->localEulerAngles().z);
        auto found = nodes.find(&o);
        // An object without a node has no rectangle to turn about, so it adds nothing, but the
        // walk still goes on to its parents.
        if (std::fabs(z) < 0.01f || found == nodes.end()) continue;
        const auto* rt = o.GetComponent<RectTransform>();
        const Rect& r = found->second->rect;
        // The pivot in screen pixels: a rectangle from (100, 50) of size (200, 40) with pivot (0,
        // 0.5) turns about (100, 70). Without a RectTransform it is the centre.
        turns.push_back(UiTurn{r.min + (rt ? rt->pivot : Vec2(0.5f)) * r.size(), z});
    }
    return turns;
}

UiFace FaceOf(const Selectable& control) {
    if (dynamic_cast<const Button*>(&control)) return UiFace::Button;
    if (dynamic_cast<const Slider*>(&control)) return UiFace::Slider;
    if (dynamic_cast<const InputField*>(&control)) return UiFace::InputField;
    if (dynamic_cast<const Toggle*>(&control)) return UiFace::Toggle;
    return UiFace::Other;
}

// An element of `kind` where the node lies on screen.
UiElement At(const ui::UiNode& node, UiElementKind kind) {
    UiElement e;
    e.kind = kind;
    e.object = node.object->Id();
    e.rect = node.rect;
    e.pixelsPerUnit = node.pixelsPerUnit;
    e.alpha = node.alpha;
    return e;
}

void AddImage(UiList& out, const ui::UiNode& node, const Image& image, const Selectable* control,
              const UiPointerState& pointer, const NodeIndex& nodes) {
    UiElement e = At(node, UiElementKind::Image);
    e.sprite = image.sprite;
    e.type = image.type;
    e.fillMethod = image.fillMethod;
    e.fillAmount = image.fillAmount();
    e.baseColor = image.color;
    e.turns = TurnsOf(*node.object, nodes);
    Color c = image.color;
    const bool live = control && control->IsLive();
    // An image that is not its control's target graphic keeps its plain colour and the face None.
    if (live && control->targetGraphic.Get() == &image) {
        e.face = FaceOf(*control);
        e.usable = control->IsInteractable() && node.interactable;
        e.pressed = pointer.pressed == control->Id();
        // The cases exclude each other: disabled beats pressed, pressed beats highlighted, and
        // hovering brightens only a usable control that is not held down.
        if (!e.usable) {
            c = Greyed(c * control->disabledColor);
        } else if (e.pressed) {
            c = c * control->pressedColor;
        } else {
            c = c * control->CurrentTint();  // normal, or highlighted under the keyboard's focus
            if (pointer.hovered == control->Id()) c = Scaled(c, 1.12f);
        }
        if (const auto* slider = dynamic_cast<const Slider*>(control)) {
            e.direction = slider->direction;
            e.value = slider->normalizedValue();
        } else if (const auto* field = dynamic_cast<const InputField*>(control)) {
            e.text = field->text();
            e.placeholder = field->placeholder;
            e.focused = pointer.focused == control->Id();
        } else if (const auto* toggle = dynamic_cast<const Toggle*>(control)) {
            e.isOn = toggle->isOn();
        }
    }
    e.color = c;
    out.push_back(std::move(e));
}

void AddText(UiList& out, const ui::UiNode& node, const Text& text, const UiPointerState& pointer,
             const NodeIndex& nodes) {
    UiElement e = At(node, UiElementKind::Text);
    e.text = text.text;
    // Canvas units to pixels: size 36 at 0.5 pixels per unit is 18.
    e.fontPixels = static_cast<float>(text.fontSize) * node.pixelsPerUnit;
    e.bold = text.bold;
    e.alignment = text.alignment;
    e.wrap = text.wrap;
    e.turns = TurnsOf(*node.object, nodes);
    Color c = text.color;
    if (const Transform* parent = node.object->transform().parent()) {
        const GameObject& owner = parent->gameObject();
        const auto* toggle = owner.GetComponent<Toggle>();
        e.checkRoom = toggle && toggle->targetGraphic.Get();
        const auto* button = owner.GetComponent<Button>();
        e.sunk = button && pointer.pressed == button->Id();
        const auto* control = owner.GetComponent<Selectable>();
        // The label fades with a control that is live but cannot be used, so alpha 1 becomes 0.55.
        // Only the direct parent is looked at, not objects further up.
        if (control && control->IsLive() && !control->IsInteractable()) c = c.WithAlpha(c.a * 0.55f);
    }
    e.color = c;
    out.push_back(std::move(e));
}

}  // namespace

UiList ExtractUi(const Engine& engine, Vec2 screenSize, const UiPointerState& pointer) {
    const std::vector<ui::UiNode> nodes = ui::CollectUi(engine, screenSize);
    NodeIndex index;
    // The index holds pointers into nodes, which stay good because the vector is const.
    for (const ui::UiNode& node : nodes) index[node.object] = &node;
    UiList out;
    out.reserve(nodes.size());
    for (const ui::UiNode& node : nodes) {
        const Vec2 size = node.rect.size();
        // Half a pixel or less in either direction is not drawn. Each node is judged by its own
        // size, whatever its parent's.
        if (size.x <= 0.5f || size.y <= 0.5f) continue;
        const GameObject& object = *node.object;
        const auto* control = object.GetComponent<Selectable>();
        if (const auto* image = object.GetComponent<Image>(); image && image->IsLive()) {
            AddImage(out, node, *image, control, pointer, index);
        }
        if (const auto* raw = object.GetComponent<RawImage>(); raw && raw->IsLive()) {
            UiElement e = At(node, UiElementKind::Raw);
            e.color = raw->color;
            e.raw = raw;
            out.push_back(std::move(e));
        }
        if (const auto* text = object.GetComponent<Text>(); text && text->IsLive())
            AddText(out, node, *text, pointer, index);
    }
    // The touch kit's controls lie on the play screen: a screen or a dialog over it covers them too.
    const auto& widgets = engine.rendering().All<ScreenWidget>(DrawnAs::Widget);
    // The floor is needed only for the widgets, so it is not worked out when there are none.
    const std::size_t floor = widgets.empty() ? 0 : ui::FirstInReach(nodes, screenSize);
    for (const ScreenWidget* widget : widgets) {
        if (!ui::BeneathFloor(nodes, floor, widget->gameObject())) widget->Describe(out);
    }
    return out;
}

}  // namespace sky
