#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// Which career levels show a group of objects.
struct ObjectsToActivate {
    std::vector<int> activateInLevels;
    std::vector<Ref<GameObject>> gameObjects;
};

// On a career level object: objects that appear only in some levels. When created in
// career mode it shows every group listed for the current level; it never hides one.
class ActivateObject : public Component {
    SKY_COMPONENT(ActivateObject)
public:
    static void Reflect(ClassBuilder<ActivateObject>& c);

    std::vector<ObjectsToActivate> objectsToActivate;
    int levelNumber = 0;  // "CurrentLevel", once read

    void Awake() override;
};

}  // namespace sky
