/*
 * Highlights one button of a row by its scale and its first child object, without recording which
 * one is selected. A click first resets the whole row and then raises the pressed button, so at
 * most one stays marked.
 */
#include "game/menus/Selector.h"

namespace sky {

namespace {

// Children after the first are left alone, and a button without children changes only its size.
void Mark(Button& button, float scale, bool marked) {
    button.transform().SetLocalScale(Vec3(scale));
    const auto& children = button.transform().children();
    if (!children.empty()) children.front()->gameObject().SetActive(marked);
}

}  // namespace

void Selector::Reflect(ClassBuilder<Selector>& c) {
    c.Action("OnButtonClick", &Selector::OnButtonClick);
    c.Action("SelectButtonByIndex", &Selector::SelectButtonByIndex);
    c.Field("SelectButtons", &Selector::SelectButtons);
    c.Field("selectedScale", &Selector::selectedScale);
    c.Field("normalScale", &Selector::normalScale);
}

void Selector::Start() {
    for (std::size_t i = 0; i < SelectButtons.size(); ++i) {
        if (SelectButtons[i]) SelectButtons[i]->onClick.push_back(Bind(*this, "OnButtonClick", static_cast<int>(i)));
    }
    DeselectAll();
}

void Selector::DeselectAll() {
    for (const Ref<Button>& button : SelectButtons) {
        if (button) Mark(*button, normalScale, false);
    }
}

void Selector::OnButtonClick(int index) {
    DeselectAll();
    if (index < 0 || static_cast<std::size_t>(index) >= SelectButtons.size()) return;
    if (Button* button = SelectButtons[static_cast<std::size_t>(index)].Get()) Mark(*button, selectedScale, true);
}

void Selector::SelectButtonByIndex(int index) {
    // Checked here as well because OnButtonClick clears the row before its own check: a bad index
    // given there removes the present mark, while here it leaves the mark in place.
    if (index < 0 || static_cast<std::size_t>(index) >= SelectButtons.size()) return;
    OnButtonClick(index);
}

}  // namespace sky
