#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "scenes/menus/HangarContent.h"

namespace sky::menus_ui {

// A skin's look as the gun's renderers wear it.
Material SkinLook(const content::SkinEntry& skin);

// A gun model along +z, centred on its object: receiver, barrels and mount wear
// the skins; the muzzle rings and the sight keep their own look. Carries a
// ColorSetting for gun `id`, so it shows the stored skin whenever it is enabled.
GameObject& MakeGunModel(Engine& engine, Transform* parent, std::string name, const content::GunModelDef& model,
                         const std::vector<content::SkinEntry>& skins, int id);

}  // namespace sky::menus_ui
