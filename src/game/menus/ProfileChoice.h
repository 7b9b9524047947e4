#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

// What the two avatar rows share: the stored choice and its marks.
namespace sky::profile {

int Load(Engine& engine);              // logs "Profile loaded: N"
void Save(Engine& engine, int index);  // flushes, logs "Profile saved: N"
// Hides every mark, then shows the one of index when it exists.
void ShowMark(const std::vector<Ref<GameObject>>& marks, int index);

// Button i calls owner.OnProfileButtonClicked(i).
template <class T>
void WireButtons(T& owner, const std::vector<Ref<Button>>& buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]) buttons[i]->onClick.push_back(Bind(owner, "OnProfileButtonClicked", static_cast<int>(i)));
    }
}

}  // namespace sky::profile
