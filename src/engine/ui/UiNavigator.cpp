/*
 * Lets the keyboard or gamepad work the UI by moving a focus between controls. Each Step gathers
 * the controls that can be pressed, decides which screen should hold the focus, reads the held
 * direction and passes it to Handle, which presses, steps a slider or moves on. ShowFrame then
 * draws four bars round the focused control, on a canvas of its own that is hidden with the focus.
 * The candidate list is rebuilt each time; focus, top screen and repeat timing carry over between
 * steps.
 */
#include "engine/ui/UiNavigator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiQuery.h"

namespace sky {
namespace {

bool OnKeysOrPad(InputDevice d) { return d == InputDevice::Keyboard || d == InputDevice::Gamepad; }

constexpr int kFrameSortOrder = 1 << 20;  // above every canvas a scene builds

bool NavigationApplies(const Canvas& canvas, Engine& engine) {
    switch (canvas.navigation) {
        case CanvasNavigation::Always:
            return true;
        case CanvasNavigation::WhilePaused:
            return engine.time().timeScale() == 0.0f;
        case CanvasNavigation::Never:
            return false;
    }
    return false;
}

// The control on the object that navigation can work: a button, toggle or slider.
Selectable* NavigableControl(GameObject& object) {
    // Dead controls and other kinds, such as an input field, are passed over.
    for (Selectable* s : object.GetComponents<Selectable>()) {
        if (!s->IsLive()) continue;
        if (dynamic_cast<Button*>(s) || dynamic_cast<Toggle*>(s) || dynamic_cast<Slider*>(s)) return s;
    }
    return nullptr;
}

// +1 when the direction moves the slider's value up, -1 down, 0 across its track.
float SliderSense(const Slider& slider, Vec2 dir) {
    switch (slider.direction) {
        case SliderDirection::LeftToRight:
            return dir.x;
        case SliderDirection::RightToLeft:
            return -dir.x;
        case SliderDirection::BottomToTop:
            return dir.y;
        case SliderDirection::TopToBottom:
            return -dir.y;
    }
    return 0.0f;
}

void StepSlider(Slider& slider, float sense, int steps) {
    // At least one step is assumed, so a setting of 0 does not divide by zero. A range of 0 to 1
    // in 10 steps moves by 0.1.
    float step = (slider.maxValue() - slider.minValue()) / static_cast<float>(std::max(1, steps));
    // Whole-number sliders move by at least 1, or rounding would put a small step back where it
    // started: 0 to 5 in 20 steps gives 0.25, which becomes 1. The negative sign of a reversed
    // range is kept.
    if (slider.wholeNumbers()) step = std::copysign(std::max(1.0f, std::round(std::fabs(step))), step);
    slider.SetValue(slider.value() + sense * step);
}

// The screen a control belongs to: the outermost panel (an object with a live
// raycast-target graphic) between it and its canvas, else the canvas itself.
GameObject* ScreenOf(const Selectable& control, const Canvas& canvas) {
    GameObject* screen = &canvas.gameObject();
    for (Transform* t = control.transform().parent(); t && &t->gameObject() != &canvas.gameObject(); t = t->parent()) {
        if (const auto* g = t->gameObject().GetComponent<Graphic>(); g && g->IsLive() && g->raycastTarget) {
            // Overwritten on the way up, so the outermost panel wins.
            screen = &t->gameObject();
        }
    }
    return screen;
}

}  // namespace

std::vector<UiNavigator::Candidate> UiNavigator::Candidates(Engine& engine) const {
    const std::vector<ui::UiNode> nodes = ui::CollectUi(engine, engine.device().screenSize());
    std::vector<Candidate> out;
    for (const ui::UiNode& node : nodes) {
        if (node.alpha <= 0.0f || !node.canvas || !NavigationApplies(*node.canvas, engine)) continue;
        Selectable* control = NavigableControl(*node.object);
        if (!control || ui::CheckReach(nodes, node, *control).reach != ui::Reach::Pressable) continue;
        out.push_back(Candidate{control, node.rect, node.pixelsPerUnit, node.canvas, ScreenOf(*control, *node.canvas)});
    }
    return out;
}

void UiNavigator::Step(Engine& engine) {
    // Clearing held_ makes a direction that is still held count as a new push when the focus
    // returns.
    if (!enabled || !OnKeysOrPad(engine.input().lastDevice())) {
        Hide();
        held_ = Vec2(0.0f);
        return;
    }
    const std::vector<Candidate> candidates = Candidates(engine);
    if (candidates.empty()) {
        Hide();
        return;
    }
    // A screen that comes up on top takes the focus; one that goes gives it back.
    // Panels come before loose controls (a play screen's gauges built after its dialogs).
    GameObject* top = candidates.back().screen;
    // Searched from the end, so the last panel in the list wins. If every screen is a bare canvas,
    // the last candidate's stays.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (it->screen != &it->canvas->gameObject()) {
            top = it->screen;
            break;
        }
    }
    const bool newTop = top != topScreen_.Get();
    topScreen_ = *top;
    auto current = std::find_if(candidates.begin(), candidates.end(),
                                [&](const Candidate& c) { return c.control == focus_.Get(); });
    // The focus is placed anew when its control is no longer a candidate or when another screen
    // has just come to the top. Later the player may navigate off the top screen without being
    // pulled back. The search finds a match because top was taken from a candidate.
    if (current == candidates.end() || (newTop && current->screen != top)) {
        current =
            std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.screen == top; });
    }
    const bool wasShown = shown_;
    shown_ = true;
    // Focus sets the highlight from shown_, so shown_ has to be true by now.
    Focus(current->control);
    const Vec2 dir = HeldDirection(engine);  // tracked even while the focus only comes up
    if (wasShown) {
        Handle(engine, candidates, *current, dir);
    } else if (dir != Vec2(0.0f)) {
        chosen_ = true;  // an arrow that brings the focus up already means to navigate
    }
    // Handle may have moved the focus, so it is looked up again before the frame is drawn.
    const auto now = std::find_if(candidates.begin(), candidates.end(),
                                  [&](const Candidate& c) { return c.control == focus_.Get(); });
    if (now != candidates.end()) ShowFrame(engine, *now);
}

Vec2 UiNavigator::HeldDirection(Engine& engine) {
    const Input& input = engine.input();
    const float h = input.GetAxis(InputBindings::kUiHorizontal);
    const float v = input.GetAxis(InputBindings::kUiVertical);
    Vec2 dir{0.0f};
    if (std::max(std::fabs(h), std::fabs(v)) >= settings.axisThreshold) {
        // Only the stronger axis counts, and a tie goes sideways: (0.6, -0.8) past the threshold
        // gives (0, -1).
        dir = std::fabs(h) >= std::fabs(v) ? Vec2(std::copysign(1.0f, h), 0.0f) : Vec2(0.0f, std::copysign(1.0f, v));
    }
    // A change of direction acts at once and restarts the repeat timing.
    if (dir != held_) {
        held_ = dir;
        heldFor_ = 0.0;
        nextRepeat_ = settings.repeatDelay;
        return dir;
    }
    if (dir == Vec2(0.0f)) return dir;
    // Unscaled time keeps the repeat running while the time scale is 0. With a delay of 0.4 and an
    // interval of 0.1, a held push acts at 0, 0.4, 0.5 and so on, at most once a step.
    heldFor_ += engine.time().unscaledDeltaTime();
    if (heldFor_ < nextRepeat_) return Vec2(0.0f);
    nextRepeat_ += settings.repeatInterval;
    return dir;
}

void UiNavigator::Handle(Engine& engine, const std::vector<Candidate>& candidates, const Candidate& current, Vec2 dir) {
    Input& input = engine.input();
    Selectable* control = current.control;
    // Until the player moves the focus, Enter keeps the screen's own meaning (its OK,
    // a claim, closing an ad); a focus they chose is what they mean to press.
    if (chosen_ && input.GetButtonDown(InputBindings::kSubmit)) {
        bool pressed = false;
        if (auto* button = dynamic_cast<Button*>(control)) pressed = button->Click();
        if (auto* toggle = dynamic_cast<Toggle*>(control)) pressed = toggle->Click();
        // The press is used up only when the click took effect, so a refused one can still be read
        // elsewhere.
        if (pressed) input.UseButtonDown(InputBindings::kSubmit);
        return;  // the click may have changed the screen: move on the next frame
    }
    std::vector<Rect> rects;
    rects.reserve(candidates.size());
    for (const Candidate& c : candidates) rects.push_back(c.rect);
    // The index comes from the address, so current has to be an element of candidates itself and
    // not a copy.
    const auto here = static_cast<int>(&current - candidates.data());
    if (input.GetButtonDown(InputBindings::kUiNext)) {
        const std::vector<int> order = ui::ReadingOrder(rects);
        const auto at = static_cast<int>(std::find(order.begin(), order.end(), here) - order.begin());
        const int n = static_cast<int>(order.size());
        // Going n - 1 forward is one back without a negative remainder: with four controls, from
        // 0, (0 + 3) % 4 = 3.
        const int step = input.GetButton(InputBindings::kUiReverse) ? n - 1 : 1;
        Focus(candidates[static_cast<std::size_t>(order[static_cast<std::size_t>((at + step) % n)])].control);
        chosen_ = true;
        return;
    }
    if (dir == Vec2(0.0f)) return;
    if (auto* slider = dynamic_cast<Slider*>(control)) {
        // A push along the track changes the value; one across it falls through and moves the
        // focus.
        if (const float sense = SliderSense(*slider, dir); sense != 0.0f) {
            StepSlider(*slider, sense, settings.sliderSteps);
            chosen_ = true;
            return;
        }
    }
    if (const int next = ui::NearestInDirection(current.rect, dir, rects); next >= 0) {
        Focus(candidates[static_cast<std::size_t>(next)].control);
    }
    chosen_ = true;  // a push that found nothing further still settles on this one
}

Selectable* UiNavigator::focused() const { return focus_.Get(); }

// focus_ is kept, so navigation can resume on the same control, while clearing chosen_ stops Enter
// from pressing it until the player navigates again.
void UiNavigator::Hide() {
    chosen_ = false;
    if (Selectable* s = focus_.Get()) s->SetHighlighted(false);
    if (GameObject* frame = frame_.Get()) frame->SetActive(false);
    shown_ = false;
}

void UiNavigator::Focus(Selectable* control) {
    if (Selectable* old = focus_.Get(); old && old != control) old->SetHighlighted(false);
    focus_ = control;
    if (control) control->SetHighlighted(shown_);
}

void UiNavigator::ShowFrame(Engine& engine, const Candidate& at) {
    GameObject* frame = frame_.Get();
    if (!frame) {
        frame = &ui::MakeCanvas(engine, "UiFocusFrame", kFrameSortOrder);
        // Keeps the frame's canvas out of navigation, so the focus cannot land on it.
        frame->GetComponent<Canvas>()->navigation = CanvasNavigation::Never;
        for (const char* side : {"Bottom", "Top", "Left", "Right"}) {
            // The layout is only a placeholder. The bars are placed further down by index, so
            // these names and the bars array must list the sides in the same order.
            Image& bar = ui::MakeImage(engine, *frame, side, Layout{}, "", settings.frameColor);
            bar.raycastTarget = false;
        }
        frame_ = *frame;
    }
    const Vec2 screen = engine.device().screenSize();
    auto* canvas = frame->GetComponent<Canvas>();
    canvas->referenceResolution = screen;  // one canvas unit per pixel
    const float gap = 6.0f * at.pixelsPerUnit;
    const float thick = std::max(3.0f, 7.0f * at.pixelsPerUnit);
    // A control from (100, 100) to (300, 150) at 1 pixel per unit gives lo (94, 94) and size (212,
    // 62), so the top bar starts at y = 94 + 62 - 7 = 149.
    const Vec2 lo = at.rect.min - Vec2(gap);
    const Vec2 size = at.rect.size() + Vec2(2.0f * gap);
    // clang-format off
    const std::array<Layout, 4> bars = {
        Layout::At({0, 0}, lo, {size.x, thick}, {0, 0}),
        Layout::At({0, 0}, {lo.x, lo.y + size.y - thick}, {size.x, thick}, {0, 0}),
        Layout::At({0, 0}, lo, {thick, size.y}, {0, 0}),
        Layout::At({0, 0}, {lo.x + size.x - thick, lo.y}, {thick, size.y}, {0, 0}),
    };
    // clang-format on
    const auto& children = frame->transform().children();
    for (std::size_t i = 0; i < bars.size() && i < children.size(); ++i) {
        if (auto* rt = children[i]->gameObject().GetComponent<RectTransform>()) rt->Apply(bars[i]);
    }
    frame->SetActive(true);
}

namespace ui {

// Returns an index into rects, or -1 when nothing lies ahead. The direction has to be a unit
// vector for the two measures below to be distances.
int NearestInDirection(const Rect& from, Vec2 direction, const std::vector<Rect>& rects) {
    const Vec2 c = from.center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Vec2 v = rects[i].center() - c;
        const float ahead = glm::dot(v, direction);
        if (ahead <= 1.0f) continue;  // itself, or beside or behind it
        const float aside = std::fabs(v.x * direction.y - v.y * direction.x);
        // Distance to the side counts double: going right, a centre 60 ahead and 30 aside scores
        // 120 and loses to one 100 straight ahead.
        const float score = ahead + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Groups the rectangles into rows from the top down, then orders each row from left to right. With
// centres (300, 100), (100, 90) and (200, 50), all 40 high, the first two share a row and the
// result is [1, 0, 2].
std::vector<int> ReadingOrder(const std::vector<Rect>& rects) {
    std::vector<int> byHeight(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) byHeight[i] = static_cast<int>(i);
    auto at = [&](int i) { return rects[static_cast<std::size_t>(i)]; };
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [&](int a, int b) { return at(a).center().y > at(b).center().y; });
    std::vector<int> order;
    for (std::size_t start = 0; start < byHeight.size();) {
        const Rect first = at(byHeight[start]);
        std::size_t end = start + 1;
        // Measured from the row's first rectangle and not the previous one, so a staircase of
        // small drops does not merge into one long row.
        while (end < byHeight.size() && first.center().y - at(byHeight[end]).center().y <= first.size().y * 0.5f) {
            ++end;
        }
        std::vector<int> row(byHeight.begin() + static_cast<std::ptrdiff_t>(start),
                             byHeight.begin() + static_cast<std::ptrdiff_t>(end));
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) { return at(a).center().x < at(b).center().x; });
        order.insert(order.end(), row.begin(), row.end());
        start = end;
    }
    return order;
}

}  // namespace ui
}  // namespace sky
