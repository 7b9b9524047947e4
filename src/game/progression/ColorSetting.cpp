/*
 * Dresses a gun's renderers in the skin stored under its id. ChangeGunSkin checks the stored
 * number against gunCustomSkin, copies that look to the parts in gunMesh and then gives special
 * parts their own looks. WearLook does the copying, and CustomizationScript uses it for its
 * preview too.
 */
#include "game/progression/ColorSetting.h"

#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"

namespace sky {

void ColorSetting::Reflect(ClassBuilder<ColorSetting>& c) {
    c.Action("ChangeGunSkin", &ColorSetting::ChangeGunSkin);
    c.Field("id", &ColorSetting::id);
    c.Field("gunMesh", &ColorSetting::gunMesh);
    c.Field("worn", &ColorSetting::worn);
}

void WearLook(Renderer& renderer, const Material& look) {
    renderer.material.color = look.color;
    renderer.material.texture = look.texture;
    renderer.material.textureScale = look.textureScale;
    renderer.material.emission = look.emission;
    renderer.material.emissionStrength = look.emissionStrength;
}

void ColorSetting::ChangeGunSkin() {
    const int s = engine().prefs().GetInt(keys::GunSkin(id), 0);
    // An unusable number leaves worn and the gunMesh parts as they were.
    if (s < 0 || s >= static_cast<int>(gunCustomSkin.size())) {
        engine().log().Error("ColorSetting: gun " + std::to_string(id) + " has no skin " + std::to_string(s));
    } else {
        worn = s;
        for (const Ref<Renderer>& part : gunMesh) {
            if (Renderer* r = part.Get()) WearLook(*r, gunCustomSkin[static_cast<std::size_t>(s)]);
        }
    }
    // Runs last, so a special part that is also in gunMesh ends up with its own look.
    for (const MeshSpecialsCS& special : meshSpecialsListcs) {
        Renderer* r = special.specialMeshcs.Get();
        if (!r) continue;
        for (std::size_t j = 0;
             j < special.CorrespondingIndexescs.size() && j < special.correspondingIndexesTexturecs.size(); ++j) {
            // With indexes {1, 0} only the second look is applied, since material 0 is the only
            // one here.
            if (special.CorrespondingIndexescs[j] == 0) WearLook(*r, special.correspondingIndexesTexturecs[j]);
        }
    }
}

}  // namespace sky
