#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace sky {

// A part that keeps its own look whatever the skin: material CorrespondingIndexescs[j]
// of the renderer gets correspondingIndexesTexturecs[j]. (A renderer here has one
// material, index 0.)
struct MeshSpecialsCS {
    Ref<Renderer> specialMeshcs;
    std::vector<int> CorrespondingIndexescs;
    std::vector<Material> correspondingIndexesTexturecs;
};

// Sits on a gun model: dresses it in the skin stored for gun `id` ("Gun3Skin")
// whenever it is enabled and on request, in the hangar and in flight alike.
class ColorSetting : public Component {
    SKY_COMPONENT(ColorSetting)
public:
    static void Reflect(ClassBuilder<ColorSetting>& c);

    int id = 0;
    std::vector<Ref<Renderer>> gunMesh;
    std::vector<Material> gunCustomSkin;  // the look of skin s
    std::vector<MeshSpecialsCS> meshSpecialsListcs;
    int worn = -1;  // the skin put on last; -1 before the first

    void ChangeGunSkin();
    void OnEnable() override { ChangeGunSkin(); }
};

// Puts a skin's look (colour, pattern and its scale) on a renderer, keeping the
// renderer's own material name.
void WearLook(Renderer& renderer, const Material& look);

}  // namespace sky
