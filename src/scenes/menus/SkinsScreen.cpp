/*
 * Builds the skins panel of the weapons canvas and fills the CustomizationScript that runs it. The
 * script gets one record per gun, holding the looks and prices of the skins, and one row of
 * buttons shared by the guns. The skin index ties together the lists in a record, the buttons,
 * their frames and the argument of SelectSkin, so they all follow the order of weapons.skins. Two
 * PanelSwitch components on the canvas trade this panel for the powers panel and back.
 */
#include "scenes/menus/SkinsScreen.h"

#include "engine/ui/UiBuilder.h"
#include "game/menus/PanelSwitch.h"
#include "game/progression/CustomizationScript.h"
#include "scenes/menus/GunModels.h"
#include "scenes/menus/HangarPictures.h"
#include "scenes/menus/MenuUi.h"

namespace sky::menus_ui {
namespace {

constexpr Color kFrame = Color::Hex(0xFFC93CFF);
// The spacing leaves 45 between two buttons, or 21 between two frames, which are 24 larger than
// the button.
constexpr float kSkinSize = 190.0f;
constexpr float kSkinSpacing = 235.0f;

// Adds a new switch on each call, so one holder can carry several, each with its own target; the
// bindings are made to the returned component.
PanelSwitch& SwitchFor(GameObject& holder, GameObject& target) {
    auto& s = holder.AddComponent<PanelSwitch>();
    s.target = target;
    return s;
}

Image& Mark(Engine& engine, GameObject& parent, std::string name, Vec2 at, Vec2 size, Color color, bool round = false) {
    Image& image =
        ui::MakeImage(engine, parent, std::move(name), Layout::Centered(at, size), round ? "circle" : "", color);
    // Marks are decoration on top of a button, so presses must pass through them to the button.
    image.raycastTarget = false;
    return image;
}

// A skin button's picture: the button wears the skin's colour; on it a gun
// silhouette and the pattern's marks.
void DrawSkinPicture(Engine& engine, GameObject& button, const content::SkinEntry& skin) {
    const Color ink = Color::Hex(0x1B2433D0);
    Mark(engine, button, "Receiver", {-30, 10}, {70, 44}, ink);
    Mark(engine, button, "Barrel", {40, 16}, {90, 14}, ink);
    Mark(engine, button, "Grip", {-44, -24}, {22, 36}, ink);
    const Color dot = Color::Hex(0xFFFFFF70);
    // The marks run in a line below the gun. Four checks stand at x = -54, -18, 18 and 54; five
    // spots alternate between y = -58 and -50. A pattern not named here leaves just the gun on the
    // skin's colour.
    if (skin.pattern == "checker") {
        for (int i = 0; i < 4; ++i)
            Mark(engine, button, "Check" + std::to_string(i), {-54.0f + 36.0f * i, -58}, {18, 18}, dot);
    } else if (skin.pattern == "sand" || skin.pattern == "grass") {
        for (int i = 0; i < 5; ++i)
            Mark(engine, button, "Spot" + std::to_string(i), {-60.0f + 30.0f * i, -58.0f + 8.0f * (i % 2)}, {20, 20},
                 dot, true);
    } else if (skin.pattern == "water") {
        for (int i = 0; i < 3; ++i)
            Mark(engine, button, "Wave" + std::to_string(i), {-45.0f + 45.0f * i, -58}, {36, 10}, dot);
    }
}

// Collects what the script needs to show and sell the skins of one gun. Without a model, or with
// one that has no ColorSetting, the record still lists the skins but has no meshes to recolour.
// The gun index must be within weapons.guns.
WeaponSkin SkinRecord(const content::WeaponsContent& weapons, std::size_t gun, GameObject* model) {
    WeaponSkin w;
    w.weaponName = weapons.guns[gun].name;
    auto* setting = model ? model->GetComponent<ColorSetting>() : nullptr;
    w.gunObj = setting;
    if (setting) w.meshes = setting->gunMesh;
    for (std::size_t s = 0; s < weapons.skins.size(); ++s) {
        const content::SkinEntry& skin = weapons.skins[s];
        // The lists grow together, one entry per skin, so that s means the same skin in each of
        // them. The empty sprite name is added for that reason too: leaving it out would make
        // gunSprites shorter than the rest.
        w.weaponSkinIndex.push_back(static_cast<int>(s));
        w.weaponSkinPrice.push_back(skin.price);
        w._gunSkins.push_back(SkinLook(skin));
        w.gunSprites.push_back("");
        w.gunSpriteColors.push_back(skin.color);
        w.skinNames.push_back(skin.name);
    }
    if (setting) w.meshSpecialsList = setting->meshSpecialsListcs;
    return w;
}

void MakeSkinRow(Engine& engine, GameObject& panel, CustomizationScript& script,
                 const content::WeaponsContent& weapons) {
    // Centres the row on the panel: five skins start at -235 * 4 / 2 = -470 and end at 470. With
    // no skins the subtraction wraps round, but the loop that uses the result does not run.
    const float first = -kSkinSpacing * static_cast<float>(weapons.skins.size() - 1) / 2.0f;
    for (std::size_t s = 0; s < weapons.skins.size(); ++s) {
        const float x = first + kSkinSpacing * static_cast<float>(s);
        const std::string n = std::to_string(s);
        // The frame lies under its button, showing round it when selected.
        GameObject& frame = ui::MakePanel(engine, panel, "Highlighter" + n,
                                          Layout::Centered({x, -330}, {kSkinSize + 24, kSkinSize + 24}), kFrame);
        frame.GetComponent<Image>()->raycastTarget = false;
        frame.SetActive(false);
        // The frame's position in Highlighter must equal the button's in skinButtons and the s
        // bound to SelectSkin.
        script.Highlighter.push_back(frame);
        Button& button =
            ui::MakeButton(engine, panel, "skinButtons" + n, Layout::Centered({x, -330}, {kSkinSize, kSkinSize}), "",
                           {Bind(script, "SelectSkin", static_cast<int>(s))}, weapons.skins[s].color);
        DrawSkinPicture(engine, button.gameObject(), weapons.skins[s]);
        ui::MakeText(engine, button.gameObject(), "Text", Layout::At({0.5f, 0}, {0, -28}, {kSkinSize + 40, 40}),
                     weapons.skins[s].name, 26);
        script.skinButtons.push_back(button);
    }
}

// Makes the parts below and above the row that show the state of the chosen skin. The buy and
// select buttons get no bindings here; the script receives them and the texts as references.
void MakeSkinControls(HangarWiring& w, GameObject& panel, CustomizationScript& script) {
    Engine& engine = w.engine;
    GameObject& bar = ui::MakePanel(engine, panel, "PriceBar", Layout::Centered({0, -110}, {360, 80}), kPanel);
    MakeCoinIcon(engine, bar, "Coin", {-110, 0}, 50);
    script.GunPrice = ui::MakeText(engine, bar, "GunPrice", Layout::Centered({30, 0}, {220, 70}), "0", 44, kAccentSoft);
    script.GunPrice->bold = true;
    script.PriceBar = bar;
    script.skinName = ui::MakeText(engine, panel, "skinName", Layout::Centered({0, -20}, {800, 60}), "", 42);
    script.BuyBtn = MakeBigButton(engine, panel, "BuyBtn", Layout::Centered({-470, -110}, {380, 100}), "BUY SKIN", {});
    script.selectBtn =
        MakeBigButton(engine, panel, "selectBtn", Layout::Centered({470, -110}, {380, 100}), "SELECT", {}, kCool);
    // Made after the price bar and the skin name, whose places it overlaps, so that it covers them
    // while shown. Its switch sits on the notice itself and is used just to hide it.
    GameObject& notice = ui::MakePanel(engine, panel, "NotEnoughCoins", Layout::Centered({0, 60}, {900, 320}), kDanger);
    ui::MakeText(engine, notice, "Text", Layout::Centered({0, 60}, {860, 150}), "Not enough hours for this skin!", 50)
        .bold = true;
    MakeBigButton(engine, notice, "Ok", Layout::Centered({0, -90}, {300, 100}), "OK",
                  {Bind(SwitchFor(notice, notice), "Hide")}, kPanelLight);
    notice.SetActive(false);
    ui::MakeBackdrop(engine, notice);
    script.NotEnoughCoins = notice;
}

}  // namespace

PanelSwitch& BuildSkinsScreen(HangarWiring& w, GameObject& canvas, GameObject& powersPanel,
                              const content::WeaponsContent& weapons, const std::vector<GameObject*>& models) {
    Engine& engine = w.engine;
    GameObject& panel = ui::MakeElement(engine, canvas, "SkinsPanel", Layout::Stretch());
    panel.SetActive(false);
    auto& script = panel.AddComponent<CustomizationScript>();
    for (std::size_t g = 0; g < weapons.guns.size(); ++g) {
        // The models list may be shorter than the list of guns or hold nulls; both cases give a
        // record without a model, and the gun indices stay in step.
        script.weaponSkins.push_back(SkinRecord(weapons, g, g < models.size() ? models[g] : nullptr));
    }
    MakeSkinRow(engine, panel, script, weapons);
    MakeSkinControls(w, panel, script);
    PanelSwitch& skins = SwitchFor(canvas, panel);
    PanelSwitch& powers = SwitchFor(canvas, powersPanel);
    // The script's backbutton is listed before the panel is hidden, so the choice of skin is
    // settled while the panel is still up. Hiding one panel and showing the other are separate
    // actions, and both are needed for the swap.
    MakeBigButton(engine, panel, "Done", Layout::At({0, 1}, {170, -200}, {260, 90}), "DONE",
                  {Bind(w.menu, "PlaySound"), Bind(script, "backbutton"), Bind(skins, "Hide"), Bind(powers, "Show")},
                  kPanelLight);
    // Below the gun arrows: on a 4:3 screen the right edge comes in to meet them.
    MakeBigButton(engine, powersPanel, "Skins", Layout::At({1, 1}, {-200, -400}, {300, 90}), "SKINS",
                  {Bind(w.menu, "PlaySound"), Bind(powers, "Hide"), Bind(skins, "Show")}, kCool);
    // This switch moves the skins panel alone. A caller that hides the skins through it must bring
    // back the powers panel by itself.
    return skins;
}

}  // namespace sky::menus_ui
