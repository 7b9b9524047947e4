/*
 * Builds the talents screen and the combat rank widget of the main panel. The builders lay out
 * objects and hand references to TalentController, PanelValuesUpdate and RankHandler, which act
 * later through button bindings. A talent is known by its index n in the content list: the same
 * number goes to its information panel, its button, its lock and its level text, and gives its
 * place in the controller's lists. The combat text has to exist before the information panels that
 * refer to it, and those panels before the buttons that open them. Opening shows the root through
 * its PanelSwitch first and then calls the controller.
 */
#include "scenes/menus/TalentsScreen.h"

#include "engine/anim/TweenAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardClips.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ButtonShortcut.h"
#include "game/core/PrefsKeys.h"
#include "game/menus/PanelSwitch.h"
#include "game/progression/CheckLevelNo.h"
#include "game/progression/HighlighterLockCheck.h"
#include "game/progression/PanelValuesUpdate.h"
#include "game/progression/RankHandler.h"
#include "game/progression/TalentController.h"
#include "scenes/menus/HangarPictures.h"
#include "scenes/menus/MenuUi.h"

namespace sky::menus_ui {
namespace {

constexpr Color kGlow = Color::Hex(0xFFD45AFF);
constexpr Color kTalentFace = Color::Hex(0x2E4260FF);
// Goes with the grid steps of 440 by 270 in MakeTalentButton, which leave gaps of 40 across and 30
// down. A larger face needs larger steps there.
constexpr Vec2 kTalentSize{400, 240};

// Adds a new switch at every call, so one holder can carry several with different targets. Holder
// and target may be the same object, which lets a panel close itself from its own button.
PanelSwitch& SwitchFor(GameObject& holder, GameObject& target) {
    auto& s = holder.AddComponent<PanelSwitch>();
    s.target = target;
    return s;
}

// The text starts empty; the caller stores the returned reference in a PanelValuesUpdate field,
// which is how the component reaches it.
Text& Value(Engine& engine, GameObject& parent, std::string name, Vec2 at, int size = 40) {
    Text& t = ui::MakeText(engine, parent, std::move(name), Layout::Centered(at, {260, 60}), "", size);
    t.bold = true;
    return t;
}

// A talent's information panel: before and after the next level, and the combat value.
PanelValuesUpdate& MakeInfoPanel(Engine& engine, GameObject& screen, const content::TalentEntry& talent, int n,
                                 Text& combat) {
    // A child of the screen root rather than of the talents grid, so it can be ordered above the
    // whole grid later.
    GameObject& panel =
        ui::MakePanel(engine, screen, "panels" + std::to_string(n), Layout::Centered({0, 0}, {1100, 640}), kPanel);
    auto& values = panel.AddComponent<PanelValuesUpdate>();
    values.PrefsNo = n;
    // Copies the levels in content order, as level, power, combat. The braces fill the record by
    // position, so the order of the three matters.
    for (const content::TalentLevelEntry& l : talent.levels) values.MyData.push_back({l.level, l.power, l.combat});
    MakeTitle(engine, panel, talent.name, 250.0f);
    MakeTalentEmblem(engine, panel, talent.icon, {-400, 200}, 100, kAccentSoft, kPanel);
    const char* rows[] = {"LEVEL", "POWER", "COMBAT"};
    for (int r = 0; r < 3; ++r) {
        // Rows sit at y 20, -55 and -130 for r = 0, 1, 2. The value texts below repeat these
        // heights by hand, so moving a row means moving its two values too.
        ui::MakeText(engine, panel, std::string("Row") + rows[r],
                     Layout::Centered({-330, 20.0f - 75.0f * r}, {260, 60}), rows[r], 34, kMuted);
    }
    ui::MakeText(engine, panel, "Before", Layout::Centered({-40, 80}, {260, 50}), "NOW", 30, kMuted);
    ui::MakeText(engine, panel, "After", Layout::Centered({290, 80}, {260, 50}), "NEXT", 30, kMuted);
    values.Level_text_B = Value(engine, panel, "Level_text_B", {-40, 20});
    values.Power_text_B = Value(engine, panel, "Power_text_B", {-40, -55});
    values.CombatLevel_text_B = Value(engine, panel, "CombatLevel_text_B", {-40, -130});
    values.Level_text_Update = Value(engine, panel, "Level_text_Update", {290, 20});
    values.Power_text_Update = Value(engine, panel, "Power_text_Update", {290, -55});
    values.CombatLevel_text_Update = Value(engine, panel, "CombatLevel_text_Update", {290, -130});
    for (Text* t :
         {values.Level_text_Update.Get(), values.Power_text_Update.Get(), values.CombatLevel_text_Update.Get()})
        t->color = kAccentSoft;
    // Every information panel gets this same text, the one combat value beside the upgrade row, so
    // there is a single place on screen for the total.
    values.rankText = combat;
    auto& sound = panel.AddComponent<AudioSource>();
    sound.clip = std::string(clips::kClick);
    // Without this the click could sound when the panel is activated instead of on a press.
    sound.playOnAwake = false;
    values.arrowAudio = sound;
    // The switch sits on the panel it hides, so CLOSE needs nothing from the rest of the screen.
    // Hide comes last, after the two calls on the panel's own component.
    MakeBigButton(engine, panel, "Close", Layout::Centered({0, -240}, {360, 100}), "CLOSE",
                  {Bind(values, "PlayAudio"), Bind(values, "SetBool", false), Bind(SwitchFor(panel, panel), "Hide")},
                  kPanelLight);
    // Hidden until the talent's button calls View on the returned component.
    panel.SetActive(false);
    return values;
}

// A talent's button: child 0 its face (emblem, name, level), child 1 the lock
// overlay, child 2 the flashing highlight.
void MakeTalentButton(Engine& engine, GameObject& grid, TalentController& screen, const content::TalentEntry& talent,
                      int n, PanelValuesUpdate& info) {
    // Three columns, filled row by row: n = 4 gives column 1 and row 1, so x = 0 and y = -140.
    // Both n % 3 and n / 3 are integer operations done before the scaling. Two rows fit above the
    // price bar; a third would be centred at y = -410, level with the bar at -400.
    const Vec2 at{-440.0f + 440.0f * static_cast<float>(n % 3), 130.0f - 270.0f * static_cast<float>(n / 3)};
    // The label is left empty because the name and level are drawn by the face below. The face,
    // lock and highlight are then created in that order, which fixes their child indexes.
    Button& button = ui::MakeButton(engine, grid, "talent" + std::to_string(n), Layout::Centered(at, kTalentSize), "",
                                    {Bind(info, "PlayAudio"), Bind(info, "View")}, kTalentFace);
    GameObject& face = ui::MakeElement(engine, button.gameObject(), "Face", Layout::Stretch());
    MakeTalentEmblem(engine, face, talent.icon, {-120, 10}, 120, kAccentSoft, kTalentFace);
    ui::MakeText(engine, face, "Name", Layout::Centered({70, 40}, {240, 60}), talent.name, 32).bold = true;
    Text& level = ui::MakeText(engine, face, "talentLevelNo", Layout::Centered({70, -30}, {240, 50}), "Level: 0", 30,
                               kAccentSoft);
    level.gameObject().AddComponent<CheckLevelNo>().levelNo = n;
    // Appended at each call, so the position in this list equals n only while the buttons are
    // built in rising order from 0. The highlighters list below depends on the same thing.
    screen.talentLevelNo.push_back(level);

    GameObject& lock = ui::MakePanel(engine, button.gameObject(), "Lock", Layout::Stretch(), kLock.WithAlpha(0.45f));
    // The overlay covers the whole button, so it must not be a raycast target or it could take the
    // press meant for the button.
    lock.GetComponent<Image>()->raycastTarget = false;
    MakeLockIcon(engine, lock, "Padlock", {150, 70}, 70, kMuted);
    lock.AddComponent<HighlighterLockCheck>().prefsnumber = n;

    // Created last so that it draws over both the face and the lock. It starts fully transparent,
    // and the colour's alpha is what the tween drives.
    Image& glow =
        ui::MakeImage(engine, button.gameObject(), "highlighter", Layout::Stretch(-10), "", kGlow.WithAlpha(0.0f));
    glow.raycastTarget = false;
    auto& fade = glow.gameObject().AddComponent<TweenAnimation>();
    // One flash: alpha drops from 0.85 to 0 in 0.45 seconds. With autoPlay off it has to be
    // started explicitly, and the object is also left inactive until then.
    fade.property = TweenProperty::GraphicAlpha;
    fade.from = Vec3(0.85f);
    fade.to = Vec3(0.0f);
    fade.duration = 0.45f;
    fade.autoPlay = false;
    glow.gameObject().SetActive(false);
    screen.highlighters.push_back(glow);
}

// Everything here hangs under talentsPanel, so the price, the upgrade button and the first-visit
// guide appear and vanish with the grid. The controller receives a reference to each part it has
// to change.
void MakeUpgradeRow(Engine& engine, GameObject& talentsPanel, TalentController& screen) {
    GameObject& bar =
        ui::MakePanel(engine, talentsPanel, "PriceBar", Layout::Centered({-330, -400}, {300, 100}), kPanel);
    MakeCoinIcon(engine, bar, "Coin", {-90, 0}, 56);
    screen.Price = ui::MakeText(engine, bar, "Price", Layout::Centered({35, 0}, {200, 80}), "", 46, kAccentSoft);
    screen.Price->bold = true;
    screen.upgradeButton =
        MakeBigButton(engine, talentsPanel, "upgradeButton", Layout::Centered({120, -400}, {480, 120}), "UPGRADE",
                      {Bind(screen, "OnUpgradeButton")});
    Text& hint = ui::MakeText(engine, talentsPanel, "upgradeHint", Layout::Centered({120, -495}, {1000, 50}), "", 32,
                              kAccentSoft);
    hint.gameObject().SetActive(false);
    screen.upgradeHint = hint;
    // The first visit's guide: a pointer at the upgrade and a veil over the talents.
    GameObject& veil =
        ui::MakePanel(engine, talentsPanel, "talentsonlypanel", Layout::Centered({0, 0}, {1400, 560}), kLock);
    // The veil around this text is 560 high and centred, so it ends at y = -280. The upgrade
    // button begins at -340 and stays uncovered while the guide is up.
    Text& guide =
        ui::MakeText(engine, veil, "Hint", Layout::Stretch(40),
                     "Every upgrade wins a level for a talent drawn at random.\nTap UPGRADE to win your first!", 44);
    guide.bold = true;
    screen.guideHint = guide;
    veil.SetActive(false);
    screen.talentsonlypanel = veil;
    Image& arrow = ui::MakeImage(engine, talentsPanel, "pointingArrowTalents", Layout::Centered({120, -285}, {90, 70}),
                                 "pointer", kGlow);
    // The arrow is only a pointer and must not catch presses near the button.
    arrow.raycastTarget = false;
    auto& bob = arrow.gameObject().AddComponent<TweenAnimation>();
    bob.property = TweenProperty::LocalPosition;
    // Starts from the arrow's laid-out place at y = -285 and swings 20 units up to -265 and back.
    // The target holds a full position, so the x of 120 repeats the layout's; change both together
    // or the arrow drifts sideways.
    bob.fromCurrent = true;
    bob.to = Vec3(120, -265, 0);
    bob.duration = 0.5f;
    bob.loops = -1;
    bob.loopType = LoopType::Yoyo;
    arrow.gameObject().SetActive(false);
    screen.pointingArrowTalents = arrow.gameObject();
}

}  // namespace

// Assembles the screen under a root that stays active during the build and is hidden at the end.
// Creation order also sets the drawing order among siblings: grid, then information panels, then
// the unlock notice.
void BuildTalentsScreen(HangarWiring& w, Button& talentButton, const content::TalentsContent& talents) {
    Engine& engine = w.engine;
    GameObject& root = ui::MakePanel(engine, w.mainPanel, "Talents_Screen", Layout::Stretch(), kBackground);
    auto& sound = root.AddComponent<AudioSource>();
    sound.clip = std::string(clips::kClick);
    sound.playOnAwake = false;
    auto& screen = root.AddComponent<TalentController>();
    screen.pricelist = talents.prices;
    // One switch serves the whole screen: BACK and the notice's OK hide the root through it, and
    // the TALENTS button shows it.
    PanelSwitch& open = SwitchFor(root, root);
    MakeTitle(engine, root, "Talents", 450.0f);
    screen.backbutton = MakeBigButton(engine, root, "backbutton", Layout::At({0, 1}, {170, -80}, {260, 100}), "BACK",
                                      {Bind(w.menu, "PlaySound"), Bind(open, "Hide")}, kPanelLight);
    GameObject& wallet = ui::MakePanel(engine, root, "Wallet", Layout::At({1, 1}, {-230, -80}, {380, 90}), kPanel);
    MakeCoinIcon(engine, wallet, "Coin", {-140, 0}, 56);
    screen.GameCoinsText =
        ui::MakeText(engine, wallet, "GameCoinsText", Layout::Centered({30, 0}, {280, 70}), "", 44, kAccentSoft);

    GameObject& talentsPanel = ui::MakeElement(engine, root, "talentsPanel", Layout::Stretch());
    screen.talentsPanel = talentsPanel;
    ui::MakeText(engine, talentsPanel, "CombatLabel", Layout::Centered({560, -400}, {220, 60}), "COMBAT", 32, kMuted);
    // Shows the stored combat value at once, or 0 when none has been saved.
    Text& combat = ui::MakeText(engine, talentsPanel, "CombatValue", Layout::Centered({720, -400}, {160, 80}),
                                std::to_string(engine.prefs().GetInt(keys::kCombatVal, 0)), 44, kAccentSoft);
    combat.bold = true;
    // Two passes, because each button binds to its information panel and so needs it to exist. The
    // index n pairs infos[n] with talents.talents[n] and with the entries appended to the
    // controller's lists.
    std::vector<PanelValuesUpdate*> infos;
    for (std::size_t n = 0; n < talents.talents.size(); ++n)
        infos.push_back(&MakeInfoPanel(engine, root, talents.talents[n], static_cast<int>(n), combat));
    for (std::size_t n = 0; n < talents.talents.size(); ++n) {
        MakeTalentButton(engine, talentsPanel, screen, talents.talents[n], static_cast<int>(n), *infos[n]);
        screen.panels.push_back(infos[n]->gameObject());
    }
    MakeUpgradeRow(engine, talentsPanel, screen);
    // Later siblings draw over earlier ones, so the information panels end up above the grid and
    // the upgrade row. Moving them in list order keeps their order among themselves.
    for (PanelValuesUpdate* info : infos) info->transform().SetAsLastSibling();
    // An open talent panel holds the screen until its CLOSE (UPGRADE waits under it).
    for (PanelValuesUpdate* info : infos) ui::MakeBackdrop(engine, info->gameObject());
    // Starts hidden even when the root is shown; the controller holds the reference it needs to
    // reveal the grid.
    talentsPanel.SetActive(false);

    GameObject& notice =
        ui::MakePanel(engine, root, "talentUnlockingNotice", Layout::Centered({0, 0}, {1000, 360}), kPanel);
    ui::MakeText(engine, notice, "Text", Layout::Centered({0, 60}, {940, 160}),
                 "Fly your first level to unlock talents", 48)
        .bold = true;
    // OK tells the controller first and then closes the whole screen, not just the notice, since
    // the grid has nothing to offer yet.
    MakeBigButton(engine, notice, "Ok", Layout::Centered({0, -100}, {300, 100}), "OK",
                  {Bind(screen, "TalentsOpenBack"), Bind(open, "Hide")}, kPanelLight);
    notice.SetActive(false);
    ui::MakeBackdrop(engine, notice);
    screen.talentUnlockingNotice = notice;

    auto& keysBack = root.AddComponent<ButtonShortcut>();
    // Actions are named by strings, so the compiler does not check them: renaming one of these
    // classes or methods means changing the text here as well.
    keysBack.actions = {"PanelValuesUpdate.SetBool", "TalentController.BackButtonTalent",
                        "TalentController.TalentsOpenBack"};
    // A second shortcut on the same root, listening to "Submit" instead of the default button, so
    // that confirming works as an UPGRADE press.
    auto& keysUpgrade = root.AddComponent<ButtonShortcut>();
    keysUpgrade.inputButton = "Submit";
    keysUpgrade.actions = {"TalentController.OnUpgradeButton"};
    root.SetActive(false);
    // Show comes before TalentsOpen, so the root is already active when the controller decides
    // what to present.
    talentButton.onClick.push_back(Bind(open, "Show"));
    talentButton.onClick.push_back(Bind(screen, "TalentsOpen"));
}

// Creates a badge for every rank up front, all hidden, and leaves it to RankHandler to pick from
// the list. A badge's place in the list is its rank number r, from 0 to kRanks - 1.
void BuildRankWidget(Engine& engine, GameObject& mainPanel) {
    GameObject& widget = ui::MakePanel(engine, mainPanel, "Rank", Layout::At({1, 1}, {-150, -130}, {230, 230}), kPanel);
    widget.GetComponent<Image>()->raycastTarget = false;
    auto& rank = widget.AddComponent<RankHandler>();
    // Made before the badges so it lies behind them. At 200 across against their 170, it leaves a
    // rim of 15 around the shown badge.
    Image& glow = ui::MakeImage(engine, widget, "highlighter", Layout::Centered({0, 20}, {200, 200}), "circle",
                                kGlow.WithAlpha(0.55f));
    glow.raycastTarget = false;
    glow.gameObject().SetActive(false);
    rank.highlighter = glow.gameObject();
    for (int r = 0; r < RankHandler::kRanks; ++r) {
        GameObject& badge =
            MakeRankBadge(engine, widget, "ranks" + std::to_string(r), Layout::Centered({0, 20}, {170, 170}), 170, r);
        badge.SetActive(false);
        rank.ranks.push_back(badge);
    }
    ui::MakeText(engine, widget, "Label", Layout::Centered({-40, -92}, {120, 40}), "RANK", 24, kMuted);
    rank.rankText =
        ui::MakeText(engine, widget, "rankText", Layout::Centered({50, -92}, {120, 40}), "0", 30, kAccentSoft);
    rank.rankText->bold = true;
}

}  // namespace sky::menus_ui
