/*
 * Builds the weapons hangar: the gun models, a canvas with four power cards, the celebration and
 * notice panels, and the WEAPONS button that opens it all. PowersUpgradeScript receives references
 * to the texts, bars and buttons, and purchases and video rewards reach it through bindings that
 * carry the power index. Guns are matched by index across the records, the models and the skins
 * screen. PanelSwitch components do the showing and hiding. BACK gathers its actions in stages,
 * because some of the panels it must close are created after it.
 */
#include "scenes/menus/WeaponsScreen.h"

#include "engine/ui/UiBuilder.h"
#include "game/core/ButtonShortcut.h"
#include "game/menus/PanelSwitch.h"
#include "game/progression/CustomizationScript.h"
#include "game/progression/GunIndexNum.h"
#include "game/rewards/RewardedVideo.h"
#include "scenes/menus/GunModels.h"
#include "scenes/menus/HangarPictures.h"
#include "scenes/menus/MenuUi.h"
#include "scenes/menus/SkinsScreen.h"

namespace sky::menus_ui {
namespace {

// The position here is the power index k used throughout: 0 accuracy, 1 damage, 2 range, 3
// magazine. The card places, the bar fields, the gun records and the button assignments all follow
// this order, so reordering one means reordering them all.
constexpr const char* kPowerTitles[] = {"ACCURACY", "DAMAGE", "RANGE", "MAGAZINE"};
// Card centres are 460 apart and the cards 430 wide, which leaves gaps of 30.
constexpr float kCardX[] = {-690.0f, -230.0f, 230.0f, 690.0f};

// Each call adds another switch, so a single holder can drive many targets. The hangar uses this
// to keep its switches together on one object.
PanelSwitch& SwitchFor(GameObject& holder, GameObject& target) {
    auto& s = holder.AddComponent<PanelSwitch>();
    s.target = target;
    return s;
}

// A notice in the middle of the screen with its own OK, which also hides `alsoHide`.
GameObject& MakeNotice(Engine& engine, GameObject& parent, std::string name, std::string line, Color color,
                       GameObject* alsoHide) {
    GameObject& notice = ui::MakePanel(engine, parent, std::move(name), Layout::Centered({0, 60}, {900, 320}), color);
    ui::MakeText(engine, notice, "Text", Layout::Centered({0, 60}, {860, 150}), std::move(line), 50).bold = true;
    // The notice closes itself through a switch it carries. A null `alsoHide` leaves OK with that
    // one action.
    std::vector<ActionBinding> ok{Bind(SwitchFor(notice, notice), "Hide")};
    if (alsoHide) ok.push_back(Bind(SwitchFor(notice, *alsoHide), "Hide"));
    MakeBigButton(engine, notice, "Ok", Layout::Centered({0, -90}, {300, 100}), "OK", std::move(ok), kPanelLight);
    notice.SetActive(false);
    ui::MakeBackdrop(engine, notice);
    return notice;
}

// Carries a card's two buttons back to the builder, which assigns them to the script's separately
// named fields.
struct PowerRow {
    Ref<Button> coin;
    Ref<Button> video;
};

// One power's card: title, bar, level, price, the coin and the video buttons.
PowerRow MakePowerCard(Engine& engine, GameObject& panel, PowersUpgradeScript& script, int k) {
    // A std::string rather than the raw literal, because "BUY " + title below would not compile
    // with two character pointers.
    const std::string title = kPowerTitles[k];
    GameObject& card = ui::MakePanel(engine, panel, "Power" + std::to_string(k),
                                     Layout::Centered({kCardX[k], -250}, {430, 420}), kPanel);
    ui::MakeText(engine, card, "Title", Layout::Centered({0, 170}, {400, 50}), title, 34, kAccentSoft).bold = true;
    ui::MakePanel(engine, card, "Track", Layout::Centered({0, 118}, {370, 30}), kBackground)
        .GetComponent<Image>()
        ->raycastTarget = false;
    // The bar measures 362 by 22 inside a track of 370 by 30, so a border of 4 shows all round. As
    // a horizontally filled image it shows a level by its fill, not by a change of width.
    Image& fill = ui::MakeImage(engine, card, "Bar", Layout::Centered({0, 118}, {362, 22}), "", kAccentSoft);
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.raycastTarget = false;
    // Picks the script's field for this power, for example k = 2 gives rangeStat. The order must
    // match kPowerTitles, or a bar would show another power's value.
    Ref<Image>* stat[] = {&script.accStat, &script.damageStat, &script.rangeStat, &script.magzineStat};
    *stat[k] = fill;
    // This and the other lists filled by push_back have no index of their own: entry k belongs to
    // power k only because the cards are built in rising order from 0.
    script.levelNum.push_back(
        ui::MakeText(engine, card, "levelNum", Layout::Centered({0, 66}, {400, 50}), "LEVEL 1", 36));
    MakeCoinIcon(engine, card, "Coin", {-70, 12}, 44);
    Text& price =
        ui::MakeText(engine, card, "powerUpPrices", Layout::Centered({40, 12}, {180, 56}), "0", 40, kAccentSoft);
    price.bold = true;
    script.powerUpPrices.push_back(price);
    // The binding carries k, so the four buttons share one PurchasePower method.
    Button& coin = MakeBigButton(engine, card, "Buy", Layout::Centered({0, -58}, {380, 80}), "BUY " + title,
                                 {Bind(script, "PurchasePower", k)});
    MakeVideoIcon(engine, card, "VideoIcon", {-120, -122}, 44);
    script.watchVidTimes.push_back(
        ui::MakeText(engine, card, "watchVidTimes", Layout::Centered({20, -122}, {200, 50}), "0/0", 34));
    Button& video = MakeBigButton(engine, card, "Video", Layout::Centered({0, -178}, {380, 70}), "VIDEO " + title,
                                  {VideoRewardAction(script, k)}, kCool);
    // Centred 250 above the card's middle, the banner spans 215 to 285 and so stands just over the
    // card's top edge at 210, hiding nothing on it.
    GameObject& upgraded =
        ui::MakePanel(engine, card, "powerUpgraded", Layout::Centered({0, 250}, {380, 70}), Color::Hex(0x2E8B57FF));
    ui::MakeText(engine, upgraded, "Text", Layout::Stretch(), "LEVEL UP!", 36).bold = true;
    upgraded.GetComponent<Image>()->raycastTarget = false;
    upgraded.SetActive(false);
    script.powerUpgraded.push_back(upgraded);
    return {coin, video};
}

// Returns the BACK button so that the caller can append actions for panels that do not exist yet.
// The actions passed in come first in its list.
Button& MakeTopBar(HangarWiring& w, GameObject& canvas, PowersUpgradeScript& script, GunIndexNum& arrows,
                   std::vector<ActionBinding> back) {
    Engine& engine = w.engine;
    ui::MakeText(engine, canvas, "Title", Layout::At({0.5f, 1.0f}, {0, -70}, {1000, 100}), "Weapons", 72, kAccentSoft);
    Button& backButton = MakeBigButton(engine, canvas, "Back", Layout::At({0, 1}, {170, -80}, {260, 100}), "BACK",
                                       std::move(back), kPanelLight);
    script.coinsText = ui::MakeText(engine, canvas, "coinsText", Layout::At({1, 1}, {-300, -80}, {560, 80}), "Hours: 0",
                                    40, kAccentSoft);
    GameObject& name = ui::MakePanel(engine, canvas, "GunName", Layout::Centered({0, 360}, {760, 90}), kPanel);
    script.gunName = ui::MakeText(engine, name, "gunName", Layout::Stretch(), "", 44);
    script.gunName->bold = true;
    arrows.previous = MakeBigButton(engine, canvas, "PrevGun", Layout::Centered({-470, 360}, {130, 110}), "<",
                                    {Bind(arrows, "PrevGunPrefs")}, kPanelLight);
    arrows.next = MakeBigButton(engine, canvas, "NextGun", Layout::Centered({470, 360}, {130, 110}), ">",
                                {Bind(arrows, "NextGunPrefs")}, kPanelLight);
    return backButton;
}

// Turns the content entries into the script's records. The index i is stored as the gun number and
// equals the record's position. Each gun must have at least four bars and four prices, since they
// are read by fixed index.
void FillRecords(PowersUpgradeScript& script, const content::WeaponsContent& weapons) {
    for (std::size_t i = 0; i < weapons.guns.size(); ++i) {
        const content::GunEntry& g = weapons.guns[i];
        WeaponsPowerUpgrade w{g.name,    static_cast<int>(i), g.bars[0],   g.bars[1],   g.bars[2],
                              g.bars[3], g.prices[0],         g.prices[1], g.prices[2], g.prices[3]};
        script.weaponsPowerUpgrades.push_back(std::move(w));
    }
    // The video counts are taken only when there is exactly one for each power level. With any
    // other length, an empty list included, the script keeps the values it already has.
    if (weapons.watchVidMax.size() == static_cast<std::size_t>(kMaxGunPowerLevel))
        script.watchVidMax = weapons.watchVidMax;
}

}  // namespace

// A video button plays a rewarded video; the panel is credited when it has played.
// A hangar built without the menu's video giver (a test stage) credits at once.
ActionBinding VideoRewardAction(PowersUpgradeScript& panel, int power) {
    // The search runs when the button is built, not when it is pressed, so the video giver must
    // already be in the scene by then. Inactive objects count too, otherwise a giver that is
    // switched off at build time would be missed.
    if (RewardedVideo* video = panel.engine().FindObjectOfType<RewardedVideo>(/*includeInactive=*/true))
        return Bind(*video, "ShowRewardedVideo", power);
    return Bind(panel, "WatchAdRewardCalls", power);
}

GameObject& BuildWeaponsHangar(HangarWiring& w, const content::WeaponsContent& weapons) {
    Engine& engine = w.engine;
    // One parent holds all the gun models, so their place, angle and scale are set once and a
    // single switch shows or hides the whole group.
    GameObject& guns = engine.CreateObject("Guns");
    guns.transform().SetPosition({0.0f, 3.1f, -8.0f});
    guns.transform().SetEulerAngles({-8.0f, 112.0f, 0.0f});
    guns.transform().SetLocalScale(Vec3(2.4f));
    std::vector<GameObject*> models;
    for (std::size_t i = 0; i < weapons.guns.size(); ++i) {
        // Models are made in content order, so models[i] belongs to weapons.guns[i]. The script
        // and the skins screen both receive them in this order.
        models.push_back(&MakeGunModel(engine, &guns.transform(), "gun" + std::to_string(i), weapons.guns[i].model,
                                       weapons.skins, static_cast<int>(i)));
    }
    guns.SetActive(false);

    GameObject& canvas = ui::MakeCanvas(engine, "mainMenuCanvases2");
    // The switches live on an object of their own that the build leaves active, apart from the
    // canvas and the guns they turn on and off.
    GameObject& switches = engine.CreateObject("WeaponsHangar");
    PanelSwitch& canvasSwitch = SwitchFor(switches, canvas);
    PanelSwitch& gunsSwitch = SwitchFor(switches, guns);
    PanelSwitch& mainSwitch = SwitchFor(switches, w.mainCanvas);

    GameObject& panel = ui::MakeElement(engine, canvas, "PowersPanel", Layout::Stretch());
    auto& script = panel.AddComponent<PowersUpgradeScript>();
    FillRecords(script, weapons);
    // Same order as the records from FillRecords, so one gun index selects both the model and its
    // data.
    for (GameObject* model : models) script.gunModels.push_back(*model);
    auto& arrows = panel.AddComponent<GunIndexNum>();
    arrows.panel = script;
    // The first actions of BACK: tell the menu, hide the canvas and the guns, then bring back the
    // main canvas. Closing the celebration, skins and notices is added further down.
    Button& back = MakeTopBar(w, canvas, script, arrows,
                              {Bind(w.menu, "onBacktoMainMenu"), Bind(canvasSwitch, "Hide"), Bind(gunsSwitch, "Hide"),
                               Bind(mainSwitch, "Show")});
    std::vector<PowerRow> rows;
    // Must run in rising k, both for the script's lists and for the rows[0] to rows[3] assignments
    // that follow.
    for (int k = 0; k < kGunPowers; ++k) rows.push_back(MakePowerCard(engine, panel, script, k));
    script.powerUpAcc = rows[0].coin, script.powerUpDamage = rows[1].coin;
    script.powerUpRange = rows[2].coin, script.powerUpMagzine = rows[3].coin;
    script.watchVidAcc = rows[0].video, script.watchVidDamage = rows[1].video;
    script.watchVidUpRange = rows[2].video, script.watchVidUpMagzine = rows[3].video;
    // The celebration closes with its own button, taking the level-up banners with it.
    GameObject& confetti = MakeConfetti(engine, canvas, "confetti", {1800, 900}, 60);
    // Gathers one Hide for the confetti and one for each banner, five in all with four powers. The
    // banners have to be hidden separately because they are children of the cards, not of the
    // confetti.
    std::vector<ActionBinding> great{Bind(SwitchFor(confetti, confetti), "Hide")};
    for (const Ref<GameObject>& banner : script.powerUpgraded)
        great.push_back(Bind(SwitchFor(confetti, *banner), "Hide"));
    // Leaving closes the celebration too, so the hangar opens again on its rows.
    for (const ActionBinding& b : great) back.onClick.push_back(b);
    // Moves the list away, so the copy into BACK above has to happen first; afterwards `great` can
    // no longer be relied on.
    MakeBigButton(engine, confetti, "Great", Layout::Centered({0, 60}, {420, 120}), "GREAT!", std::move(great),
                  Color::Hex(0x2E8B57FF));
    script.confetti.push_back(confetti);
    script.notEnoughCoins2 = MakeNotice(engine, canvas, "notEnoughCoins2",
                                        "Not enough hours!\nFly more levels to earn them.", kDanger, nullptr);

    // Needs the finished powers panel, which the skins screen swaps with, and the models in gun
    // order.
    PanelSwitch& skinsSwitch = BuildSkinsScreen(w, canvas, panel, weapons, models);
    PanelSwitch& powersSwitch = SwitchFor(switches, panel);
    // The returned switch points at the skins panel, which is where the script is looked up. The
    // lookup may yield nothing, which is why it is tested before the notice is read below.
    arrows.skins = skinsSwitch.target->GetComponent<CustomizationScript>();
    // Leaving from the skins screen still leaves the hangar as it opens: the powers
    // in front (the skins screen keeps its choice, as BACK does).
    back.onClick.push_back(Bind(skinsSwitch, "Hide"));
    // Comes after the skins panel's Hide, so that BACK leaves the powers as the active panel for
    // the next visit.
    back.onClick.push_back(Bind(powersSwitch, "Show"));
    // and without a not-enough notice left over from before (Esc leaves past it).
    back.onClick.push_back(Bind(SwitchFor(switches, *script.notEnoughCoins2), "Hide"));
    // Covers both a missing skins script and a script without a notice; in either case BACK simply
    // gets no extra action.
    if (GameObject* notice = arrows.skins ? arrows.skins->NotEnoughCoins.Get() : nullptr)
        back.onClick.push_back(Bind(SwitchFor(switches, *notice), "Hide"));
    auto& escape = canvas.AddComponent<ButtonShortcut>();
    // Esc leaves the hangar as BACK does, which keeps the chosen skin (DONE keeps only a free one).
    escape.actions = {"MainMenu.onBacktoMainMenu"};
    // Hidden at the end of the build; the WEAPONS button shows it together with the guns.
    canvas.SetActive(false);
    // Adds the canvas to the menu's list of canvases. The WEAPONS button below calls
    // deActiveAllCanvases before it shows this one, and that order has to stay, or the hangar
    // could be hidden again as it opens.
    w.menu.mainMenuCanvases.push_back(canvas);

    // The skins screen is created as the hangar opens, on the first gun: its creation
    // gives the shown gun its first skins, so the starter gun has them all and every
    // other gun's skins are bought.
    MakeBigButton(engine, w.mainPanel, "Weapons", Layout::Centered({-700, 60}, {420, 110}), "WEAPONS",
                  {Bind(w.hangarPlay, "MainManuPlaybtn"), Bind(w.menu, "PlaySound"),
                   Bind(w.menu, "deActiveAllCanvases"), Bind(canvasSwitch, "Show"), Bind(gunsSwitch, "Show"),
                   Bind(skinsSwitch, "Show"), Bind(skinsSwitch, "Hide"), Bind(powersSwitch, "Show")},
                  kCool);
    return canvas;
}

}  // namespace sky::menus_ui
