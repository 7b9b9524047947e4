#pragma once

#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace sky {

class Engine;
class GameObject;

// Short forms for scene builders: each makes a child object of `parent` with a
// RectTransform laid out by `layout` and the components of one kind of element.
namespace ui {

inline constexpr Color kButtonColor = Color::Hex(0x2F6FD6FF);
inline constexpr Color kFieldColor = Color::Hex(0xF2F2F2FF);

// A root object with a Canvas.
GameObject& MakeCanvas(Engine& engine, std::string name, int sortOrder = 0, Vec2 referenceResolution = {1920, 1080});
// An empty rectangle, to group and place other elements.
GameObject& MakeElement(Engine& engine, GameObject& parent, std::string name, const Layout& layout);
// A plain coloured rectangle (an Image without a sprite) that takes clicks; panels are shown and hidden whole.
GameObject& MakePanel(Engine& engine, GameObject& parent, std::string name, const Layout& layout, Color color);
// Dims what lies behind a dialog: a full-screen translucent image made just before
// `panel` among its siblings (the parent should fill the screen), shown while the
// panel is live. Call it once the panel's first state (shown or hidden) is set.
Image& MakeBackdrop(Engine& engine, GameObject& panel);
Image& MakeImage(Engine& engine, GameObject& parent, std::string name, const Layout& layout, std::string sprite,
                 Color color = kWhite);
// Text does not take clicks unless its raycast flag is set afterwards.
Text& MakeText(Engine& engine, GameObject& parent, std::string name, const Layout& layout, std::string text,
               int fontSize = 36, Color color = kWhite);
// An image with a Button and, when `label` is not empty, a child "Text" filling it.
Button& MakeButton(Engine& engine, GameObject& parent, std::string name, const Layout& layout, std::string label,
                   std::vector<ActionBinding> onClick = {}, Color color = kButtonColor);
Slider& MakeSlider(Engine& engine, GameObject& parent, std::string name, const Layout& layout, float minValue,
                   float maxValue, float value, std::vector<ActionBinding> onValueChanged = {});
InputField& MakeInputField(Engine& engine, GameObject& parent, std::string name, const Layout& layout,
                           std::string placeholder, int characterLimit = 0, std::vector<ActionBinding> onEndEdit = {});
Toggle& MakeToggle(Engine& engine, GameObject& parent, std::string name, const Layout& layout, std::string label,
                   bool isOn, std::vector<ActionBinding> onValueChanged = {});

}  // namespace ui
}  // namespace sky
