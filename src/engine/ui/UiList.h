#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Handles.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace sky {

class Engine;

// A turn about the z axis of an element or a parent below its canvas (a gauge's
// needle, a wheel), about that one's pivot, counterclockwise for positive degrees.
struct UiTurn {
    Vec2 pivot{0.0f};
    float degrees = 0.0f;
};

// What the pointer is over, pressing or typing into: the front end's pointer
// state, by the controls' ids.
struct UiPointerState {
    ObjectId hovered;
    ObjectId pressed;
    ObjectId focused;
};

enum class UiElementKind { Image, Raw, Text, Stick, RoundButton };
class RawImage;
// The control an image is the tinted face of, which decides how it is drawn.
enum class UiFace { None, Button, Slider, InputField, Toggle, Other };

// One thing the UI draws this frame, back to front, as plain data: the front end
// paints these and reads nothing else of the scene; headless tests compare them.
// Rectangles are screen pixels with the origin bottom left.
struct UiElement {
    UiElementKind kind = UiElementKind::Image;
    ObjectId object;
    Rect rect;
    float pixelsPerUnit = 1.0f;
    float alpha = 1.0f;         // CanvasGroups multiplied
    Color color = kWhite;       // after the control's tint for its state
    std::vector<UiTurn> turns;  // the element's own first, then its parents'
    // Images.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    UiFace face = UiFace::None;
    bool usable = false;   // the control takes input now
    bool pressed = false;  // the pointer holds the control down
    SliderDirection direction = SliderDirection::LeftToRight;
    float value = 0.0f;    // a slider's normalised value
    bool isOn = false;     // a toggle
    bool focused = false;  // an input field being typed into
    std::string placeholder;
    Color baseColor = kWhite;  // the image's own colour (a field's ink follows it)
    // Raw images: the game's pixels, for the front end to upload; this frame only.
    const RawImage* raw = nullptr;
    // Texts (and an input field's text, a round button's label).
    std::string text;
    float fontPixels = 0.0f;
    bool bold = false;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool checkRoom = false;  // a toggle's label leaves room for its box
    bool sunk = false;       // the label of a pressed button moves down with it
    // Sticks and round buttons: centre and radius in pixels, the stick's value.
    Vec2 center{0.0f};
    float radius = 0.0f;
    Vec2 stick{0.0f};
    bool held = false;
};

using UiList = std::vector<UiElement>;

// Every live canvas's elements and then the screen widgets (touch controls), as
// the pointer state leaves them.
UiList ExtractUi(const Engine& engine, Vec2 screenSize, const UiPointerState& pointer = {});

}  // namespace sky
