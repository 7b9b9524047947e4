/*
 * Builds UI objects in layers: MakeElement creates a child object and lays it out, MakePanel adds
 * a coloured Image to that, and the button, slider, input field and toggle makers put their
 * control on such a panel. Each of these controls gets the panel's Image as its targetGraphic,
 * which is what lets ExtractUi draw it with the control's face and state tint. Starting values are
 * set before the change actions are attached, so building a control does not run them.
 */
#include "engine/ui/UiBuilder.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DialogBackdrop.h"

namespace sky::ui {
namespace {

// The label has to be a direct child of the control: AddText looks at the text's parent object to
// sink or fade it with the control.
Text& Label(Engine& engine, GameObject& parent, std::string text, int fontSize, Color color) {
    return MakeText(engine, parent, "Text", Layout::Stretch(), std::move(text), fontSize, color);
}

}  // namespace

GameObject& MakeCanvas(Engine& engine, std::string name, int sortOrder, Vec2 referenceResolution) {
    GameObject& object = engine.CreateObject(std::move(name));
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.referenceResolution = referenceResolution;
    return object;
}

GameObject& MakeElement(Engine& engine, GameObject& parent, std::string name, const Layout& layout) {
    GameObject& object = engine.CreateObject(std::move(name), &parent.transform());
    object.AddComponent<RectTransform>().Apply(layout);
    return object;
}

GameObject& MakePanel(Engine& engine, GameObject& parent, std::string name, const Layout& layout, Color color) {
    GameObject& object = MakeElement(engine, parent, std::move(name), layout);
    object.AddComponent<Image>().color = color;
    return object;
}

Image& MakeBackdrop(Engine& engine, GameObject& panel) {
    Transform* parent = panel.transform().parent();
    assert(parent && "a dialog's backdrop is its sibling");
    // Where assert is compiled out, a panel without a parent gets the dim as its own child and the
    // reordering below is skipped.
    Image& dim = MakeImage(engine, parent ? parent->gameObject() : panel, panel.name() + "Backdrop", Layout::Stretch(),
                           "", Color::Hex(0x050A14A8));
    if (parent) {
        // Just under the panel, every other sibling where it was: [panel, a, dim] becomes [dim, panel, a].
        const std::vector<Transform*> siblings = parent->children();
        // The list above is a copy, since the moves below reorder the parent's own children. With
        // [b, panel, a, dim] the index is 1: moving the panel last gives [b, a, dim, panel], then
        // moving a last gives [b, dim, panel, a].
        const int at = panel.transform().GetSiblingIndex();
        panel.transform().SetAsLastSibling();
        for (int i = at + 1; i < static_cast<int>(siblings.size()); ++i) {
            // The dim is passed over, so it ends up right before the panel.
            if (siblings[static_cast<std::size_t>(i)] != &dim.gameObject().transform()) {
                siblings[static_cast<std::size_t>(i)]->SetAsLastSibling();
            }
        }
    }
    panel.AddComponent<DialogBackdrop>().backdrop = dim.gameObject();
    // Copies the panel's own active flag as it is now, so a dialog built hidden starts without its
    // dim.
    dim.gameObject().SetActive(panel.activeSelf());
    return dim;
}

Image& MakeImage(Engine& engine, GameObject& parent, std::string name, const Layout& layout, std::string sprite,
                 Color color) {
    auto& image = MakeElement(engine, parent, std::move(name), layout).AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

Text& MakeText(Engine& engine, GameObject& parent, std::string name, const Layout& layout, std::string text,
               int fontSize, Color color) {
    auto& t = MakeElement(engine, parent, std::move(name), layout).AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

Button& MakeButton(Engine& engine, GameObject& parent, std::string name, const Layout& layout, std::string label,
                   std::vector<ActionBinding> onClick, Color color) {
    GameObject& object = MakePanel(engine, parent, std::move(name), layout, color);
    auto& button = object.AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(object.GetComponent<Image>());
    button.onClick = std::move(onClick);
    if (!label.empty()) Label(engine, object, std::move(label), 36, kWhite);
    return button;
}

Slider& MakeSlider(Engine& engine, GameObject& parent, std::string name, const Layout& layout, float minValue,
                   float maxValue, float value, std::vector<ActionBinding> onValueChanged) {
    GameObject& object = MakePanel(engine, parent, std::move(name), layout, kGrey);
    auto& slider = object.AddComponent<Slider>();
    slider.targetGraphic = Ref<Graphic>(object.GetComponent<Image>());
    // The range comes first because the value is clamped into it: the other way round, 50 for a
    // range of 0 to 100 would be cut to 1 by the default range of 0 to 1.
    slider.SetRange(minValue, maxValue);
    slider.SetValueWithoutNotify(value);
    slider.onValueChanged = std::move(onValueChanged);
    return slider;
}

InputField& MakeInputField(Engine& engine, GameObject& parent, std::string name, const Layout& layout,
                           std::string placeholder, int characterLimit, std::vector<ActionBinding> onEndEdit) {
    // No child is made for the text: AddImage copies the field's text and placeholder into the
    // image's own element.
    GameObject& object = MakePanel(engine, parent, std::move(name), layout, kFieldColor);
    auto& field = object.AddComponent<InputField>();
    field.targetGraphic = Ref<Graphic>(object.GetComponent<Image>());
    field.placeholder = std::move(placeholder);
    field.characterLimit = characterLimit;
    field.onEndEdit = std::move(onEndEdit);
    return field;
}

Toggle& MakeToggle(Engine& engine, GameObject& parent, std::string name, const Layout& layout, std::string label,
                   bool isOn, std::vector<ActionBinding> onValueChanged) {
    GameObject& object = MakePanel(engine, parent, std::move(name), layout, kFieldColor);
    auto& toggle = object.AddComponent<Toggle>();
    toggle.targetGraphic = Ref<Graphic>(object.GetComponent<Image>());
    toggle.SetIsOnWithoutNotify(isOn);
    toggle.onValueChanged = std::move(onValueChanged);
    if (!label.empty()) Label(engine, object, std::move(label), 32, kBlack);
    return toggle;
}

}  // namespace sky::ui
