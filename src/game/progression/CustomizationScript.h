#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/ColorSetting.h"

namespace sky {

// Parts of a preview model that keep their own look (held, not applied, by the screen).
using MeshSpecialsCus = MeshSpecialsCS;

// One gun of the customisation screen, in gun-index order.
struct WeaponSkin {
    std::string weaponName;
    Ref<ColorSetting> gunObj;  // the model re-dressed on selection
    std::vector<int> weaponSkinIndex;
    std::vector<int> weaponSkinPrice;   // 0: free
    std::vector<Ref<Renderer>> meshes;  // the preview model's parts
    std::vector<Material> _gunSkins;    // the look of skin s
    std::vector<MeshSpecialsCus> meshSpecialsList;
    std::vector<std::string> gunSprites;  // the picture of skin s on its button
    std::vector<Color> gunSpriteColors;   // and its colour
    std::vector<std::string> skinNames;   // shown under the preview
};

// The hangar's skin screen for the gun in "ClickedPlane": preview a skin, buy a
// locked one with hours, select it. The selection is stored per gun ("Gun3Skin"),
// ownership per skin ("Gun3Skin2"). Buying and selecting look at the gun shown at
// that moment: the gun arrows stay live on this screen, so a preview made for one
// gun is never bought again or worn by another.
class CustomizationScript : public Component {
    SKY_COMPONENT(CustomizationScript)
public:
    static void Reflect(ClassBuilder<CustomizationScript>& c);

    std::vector<WeaponSkin> weaponSkins;  // "WeaponSkin"
    Ref<Button> BuyBtn;
    Ref<Button> selectBtn;
    Ref<GameObject> PriceBar;
    Ref<Text> GunPrice;
    std::vector<Ref<Button>> skinButtons;
    std::vector<Ref<GameObject>> Highlighter;
    Ref<GameObject> NotEnoughCoins;
    Ref<Text> skinName;
    int skinIndex = 0;

    void SelectSkin(int index);
    void BuySkin();
    void SetSelectedSkin();
    void backbutton();
    // Previews the stored selection of the gun now shown (on opening, and after the
    // gun arrows moved).
    void ShowStoredSkin();

    void Awake() override;
    void OnEnable() override;

private:
    int Gun() const;
    const WeaponSkin* Record(int gun) const;
    int Price(int skin) const;
    bool Owned(int gun, int skin) const;
    void Redress(int gun);
};

}  // namespace sky
