#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace sky {

// For a component that exists once for the whole game (a watch and its panel kept
// through every scene change), called when it is created: when an earlier copy of
// this engine still lives, this object is destroyed and false returned; otherwise it
// becomes `instance`, and its root and `panel`'s root survive scene changes.
template <class T>
bool KeepOneAcrossScenes(T& self, Ref<T>& instance, const Ref<GameObject>& panel) {
    T* existing = instance.Get();
    if (existing && existing != &self && &existing->engine() == &self.engine() &&
        !existing->gameObject().IsDestroying()) {
        self.engine().Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    self.engine().DontDestroyOnLoad(self.transform().root().gameObject());
    if (panel) self.engine().DontDestroyOnLoad(panel->transform().root().gameObject());
    return true;
}

}  // namespace sky
