/*
 * Lets the player preview, buy and wear skins for one gun, the one whose index is stored under
 * kClickedPlane. SelectSkin is the centre: it sets skinIndex, dresses the preview meshes and
 * decides which buttons work. BuySkin and SetSelectedSkin then act on skinIndex; the first pays
 * and selects again, the second stores the choice and has Redress update the gun's model. A skin
 * may be worn when its ownership key is 1 or its price is 0.
 */
#include "game/progression/CustomizationScript.h"

#include <cassert>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"

namespace sky {
namespace {

void SetButton(const Ref<Button>& button, bool on) {
    if (Button* b = button.Get()) b->interactable = on;
}

}  // namespace

void CustomizationScript::Reflect(ClassBuilder<CustomizationScript>& c) {
    c.Action("SelectSkin", &CustomizationScript::SelectSkin);
    c.Action("BuySkin", &CustomizationScript::BuySkin);
    c.Action("SetSelectedSkin", &CustomizationScript::SetSelectedSkin);
    c.Action("backbutton", &CustomizationScript::backbutton);
    c.Field("BuyBtn", &CustomizationScript::BuyBtn);
    c.Field("selectBtn", &CustomizationScript::selectBtn);
    c.Field("PriceBar", &CustomizationScript::PriceBar);
    c.Field("GunPrice", &CustomizationScript::GunPrice);
    c.Field("skinButtons", &CustomizationScript::skinButtons);
    c.Field("Highlighter", &CustomizationScript::Highlighter);
    c.Field("NotEnoughCoins", &CustomizationScript::NotEnoughCoins);
    c.Field("skinIndex", &CustomizationScript::skinIndex);
}

// Read afresh on each call, so a gun picked on another screen is followed without any notice to
// this one.
int CustomizationScript::Gun() const { return engine().prefs().GetInt(keys::kClickedPlane, 0); }

const WeaponSkin* CustomizationScript::Record(int gun) const {
    if (gun < 0 || gun >= static_cast<int>(weaponSkins.size())) return nullptr;
    return &weaponSkins[static_cast<std::size_t>(gun)];
}

// The price of skin s of the current gun; a skin the gun does not list counts as locked for good.
int CustomizationScript::Price(int skin) const {
    const WeaponSkin* w = Record(Gun());
    // -1 must stay distinct from 0, which means free: BuySkin stops on a negative price, while a
    // zero price makes a skin wearable.
    if (!w || skin < 0 || skin >= static_cast<int>(w->weaponSkinPrice.size())) return -1;
    return w->weaponSkinPrice[static_cast<std::size_t>(skin)];
}

void CustomizationScript::Awake() {
    // The asserts vanish in builds with NDEBUG, which leaves w unused; SelectSkin therefore still
    // checks each list's length itself.
    for ([[maybe_unused]] const WeaponSkin& w : weaponSkins) {
        // A price, a look and a picture per skin.
        assert(w._gunSkins.size() == w.weaponSkinPrice.size());
        assert(w.gunSprites.empty() || w.gunSprites.size() == w.weaponSkinPrice.size());
    }
    SetButton(BuyBtn, false);
    SetButton(selectBtn, true);
    SetActive(PriceBar, false);
    // The shown gun's first skins, as many as the screen has guns, come with it.
    const int g = Gun();
    for (int s = 0; s < static_cast<int>(weaponSkins.size()); ++s) engine().prefs().SetInt(keys::GunSkinOwned(g, s), 1);
    if (Button* b = BuyBtn.Get()) b->onClick.push_back(Bind(*this, "BuySkin"));
    if (Button* b = selectBtn.Get()) b->onClick.push_back(Bind(*this, "SetSelectedSkin"));
}

void CustomizationScript::OnEnable() { ShowStoredSkin(); }

// With nothing stored the gun shows skin 0. A stored index the gun does not list is logged by
// SelectSkin and leaves the screen unchanged.
void CustomizationScript::ShowStoredSkin() { SelectSkin(engine().prefs().GetInt(keys::GunSkin(Gun()), 0)); }

bool CustomizationScript::Owned(int gun, int skin) const {
    return engine().prefs().GetInt(keys::GunSkinOwned(gun, skin), 0) == 1;
}

// Previews a skin without storing it as worn. The price list decides which indexes exist; a bad
// one returns before skinIndex changes, so later buy and wear actions keep their last valid
// target.
void CustomizationScript::SelectSkin(int index) {
    PreferencesStore& prefs = engine().prefs();
    const int g = Gun();
    const WeaponSkin* w = Record(g);
    if (!w || index < 0 || index >= static_cast<int>(w->weaponSkinPrice.size())) {
        engine().log().Error("CustomizationScript: gun " + std::to_string(g) + " has no skin " + std::to_string(index));
        return;
    }
    skinIndex = index;
    const bool owned = Owned(g, index);
    SetButton(BuyBtn, !owned);
    SetButton(selectBtn, owned);
    SetActive(PriceBar, !owned);
    if (!owned) {
        if (Text* price = GunPrice.Get()) price->text = std::to_string(Price(index));
    }
    // A free skin needs no ownership key. If the key is missing, the lines above have just enabled
    // buying and disabled selecting, and this turns both round.
    if (Price(skinIndex) == 0) {
        if (g == 3) prefs.SetInt(keys::MissionDone(11), 1);
        SetButton(BuyBtn, false);
        SetButton(selectBtn, true);
    }
    for (std::size_t s = 0; s < skinButtons.size(); ++s) {
        Image* picture = skinButtons[s] ? skinButtons[s]->gameObject().GetComponent<Image>() : nullptr;
        // Pictures are optional: a gun without sprites, or with fewer than there are buttons,
        // leaves the remaining buttons as they were. Tints may be fewer still.
        if (!picture || s >= w->gunSprites.size()) continue;
        picture->sprite = w->gunSprites[s];
        if (s < w->gunSpriteColors.size()) picture->color = w->gunSpriteColors[s];
    }
    // Dresses the renderers directly, so the stored choice is unaffected by browsing.
    if (static_cast<std::size_t>(skinIndex) < w->_gunSkins.size()) {
        for (const Ref<Renderer>& part : w->meshes) {
            if (Renderer* r = part.Get()) WearLook(*r, w->_gunSkins[static_cast<std::size_t>(skinIndex)]);
        }
    }
    // Every frame goes off first, so the previous selection never stays lit beside the new one.
    for (const Ref<GameObject>& frame : Highlighter) SetActive(frame, false);
    if (index < static_cast<int>(Highlighter.size())) SetActive(Highlighter[static_cast<std::size_t>(index)], true);
    if (Text* name = skinName.Get()) {
        if (static_cast<std::size_t>(index) < w->skinNames.size())
            name->text = w->skinNames[static_cast<std::size_t>(index)];
    }
}

void CustomizationScript::BuySkin() {
    const int g = Gun();
    const int price = Price(skinIndex);
    if (price < 0) return;
    if (Owned(g, skinIndex) || price == 0) {
        // Already this gun's: nothing to pay, only the buttons to put right.
        SelectSkin(skinIndex);
        return;
    }
    // The key names both gun and skin, so buying skin 2 for one gun leaves it unbought for the
    // others. A refusal keeps the preview and shows the notice.
    if (!TryPurchase(engine().prefs(), price, keys::GunSkinOwned(g, skinIndex))) {
        SetActive(NotEnoughCoins, true);
        return;
    }
    // Selecting again reads the new ownership, which swaps the buy button for the select button
    // and hides the price.
    SelectSkin(skinIndex);
}

void CustomizationScript::SetSelectedSkin() {
    const int g = Gun();
    // An unlisted skin has price -1, not 0, so without an ownership key it is refused like any
    // unpaid one. Selecting again brings the buttons back in line.
    if (!Owned(g, skinIndex) && Price(skinIndex) != 0) {
        engine().log().Error("CustomizationScript: gun " + std::to_string(g) + " does not own skin " +
                             std::to_string(skinIndex) + "; it is not worn");
        SelectSkin(skinIndex);
        return;
    }
    // Must precede Redress: the model takes its skin from the store, and would otherwise put the
    // old one on again.
    engine().prefs().SetInt(keys::GunSkin(g), skinIndex);
    Redress(g);
}

void CustomizationScript::backbutton() {
    // Leaving keeps a free previewed skin; anything else falls back to skin 0.
    if (Price(skinIndex) != 0) skinIndex = 0;
    const int g = Gun();
    engine().prefs().SetInt(keys::GunSkin(g), skinIndex);
    Redress(g);
}

// Does nothing when the gun has no record or no model; the stored skin is still worn when a
// ColorSetting for that gun is next enabled.
void CustomizationScript::Redress(int gun) {
    if (const WeaponSkin* w = Record(gun)) {
        if (ColorSetting* model = w->gunObj.Get()) model->ChangeGunSkin();
    }
}

}  // namespace sky
