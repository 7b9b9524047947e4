/*
 * Builds the main menu scene: the main panel, the first-run steps and the profile editor on one
 * canvas, and the hangar on a second canvas that starts hidden. BuildMainMenuScene creates the
 * controllers, reads the content files and then calls the builders, which store what they make in
 * the controllers' fields. Later builders read fields that earlier ones filled, above all those
 * set by BuildMainPanel, so the order of the calls matters. Once everything exists, the dialogs of
 * the main panel are moved to the end of its children so that they are drawn on top.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardClips.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DialogBackdrop.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/customads.h"
#include "game/core/ButtonShortcut.h"
#include "game/core/MusicControll.h"
#include "game/level/PlaneStats.h"
#include "game/menus/MMananger.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PanelSwitch.h"
#include "game/menus/ProfileDetail.h"
#include "game/menus/ProfileSelection.h"
#include "game/menus/Selector.h"
#include "game/menus/checkallplane.h"
#include "game/menus/playButton.h"
#include "game/rewards/RewardedVideo.h"
#include "scenes/SceneBuilders.h"
#include "scenes/menus/ChallengePanel.h"
#include "scenes/menus/HangarContent.h"
#include "scenes/menus/HangarPictures.h"
#include "scenes/menus/MenuContent.h"
#include "scenes/menus/MenuUi.h"
#include "scenes/menus/RewardPanels.h"
#include "scenes/menus/SettingsPanel.h"
#include "scenes/menus/TalentsScreen.h"
#include "scenes/menus/WeaponsScreen.h"

namespace sky {

using namespace menus_ui;

namespace {

// Passed by reference through the builders, so that what one stores here the next can read. It
// owns nothing: the references are to components on scene objects. The settings pointer is null
// until BuildMainPanel sets it, and BuildFirstRunPanels reads it.
struct MenuParts {
    Engine& engine;
    MainMenu& menu;
    MMananger& panels;
    SettingsMenu* settings = nullptr;  // once the main panel is built
};

// A first-run panel: a title, its content, and the next-step button.
GameObject& MakeStepPanel(MenuParts& m, GameObject& canvas, std::string name, std::string title, std::string nextAction,
                          std::string nextLabel = "NEXT") {
    // Title and button sit at the top and bottom, leaving the middle for what the caller adds. The
    // panel is returned still active, and the caller has to store it in the matching MMananger
    // field.
    GameObject& panel = ui::MakePanel(m.engine, canvas, std::move(name), Layout::Stretch(), kBackground);
    MakeTitle(m.engine, panel, std::move(title), 380.0f);
    // The button knows only the name of an MMananger method, not the panel that follows. The order
    // in which panels are built here therefore doesn't set the order of the steps.
    MakeBigButton(m.engine, panel, "Next", Layout::Centered({0, -400}, {520, 130}), std::move(nextLabel),
                  {Bind(m.panels, std::move(nextAction))});
    return panel;
}

// A row of choices that only highlights the pressed one; the mark is each button's first child.
// Two picture buttons for our other games, under the reward buttons; their store
// pages are settings of house_ads.json and the pictures those of the house ads.
void BuildCrossPromotion(Engine& engine, GameObject& panel) {
    // The same file is read twice for two views of it: the list of store links, which decides how
    // many buttons there are, and the house ads, which supply pictures and titles. With no links,
    // only the empty holder is made.
    auto links = content::LoadCrossPromotion(content::MenusDir() / "house_ads.json");
    if (!links.ok()) ReportContent(engine, links.error);
    auto ads = content::LoadHouseAds(content::MenusDir() / "house_ads.json");
    GameObject& holder = ui::MakeElement(engine, panel, "customads", Layout::Stretch());
    auto& promo = holder.AddComponent<customads>();
    promo.links = links.value;
    for (std::size_t i = 0; i < promo.links.size(); ++i) {
        // Starts from a stock picture and title so that a link without a matching house ad still
        // gets a usable button. An ad whose link is equal replaces it whole; if several match, the
        // last one wins.
        Ad shown{"house_ad_airport", promo.links[i], "Our games", ""};
        for (const Ad& ad : ads.value) {
            if (ad.adLink == promo.links[i]) shown = ad;
        }
        const float x = -830.0f + 240.0f * static_cast<float>(i);  // under WEAPONS, clear of the right column
        // OpenAd receives an index into promo.links, so that list must keep its order once the
        // buttons exist. The first button is at x -830, the second at -590.
        Button& button =
            ui::MakeButton(engine, holder, "customads" + std::to_string(i), Layout::Centered({x, -265}, {220, 150}), "",
                           {Bind(promo, "OpenAd", static_cast<int>(i))}, kWhite);
        button.gameObject().GetComponent<Image>()->sprite = shown.adSprite;
        // A matching ad can come with an empty title, so the fallback text is needed here a second
        // time.
        Text& caption = ui::MakeText(engine, button.gameObject(), "Caption", Layout::At({0.5f, 1}, {0, -24}, {210, 40}),
                                     shown.title.empty() ? "Our games" : shown.title, 28);
        caption.bold = true;
    }
}

// Returns the Selector so that a caller can give its buttons further actions; on their own they
// carry none. An empty list of labels gives a row without buttons, as the computed start position
// is then never used.
Selector& MakeChoiceRow(Engine& engine, GameObject& panel, const std::vector<std::string>& labels, float y = 0.0f) {
    GameObject& row = ui::MakeElement(engine, panel, "Choices", Layout::Centered({0, y}, {1800, 200}));
    auto& selector = row.AddComponent<Selector>();
    // Five labels start at -680 with buttons 300 wide. Six start at -750 with a width of 260 and
    // reach from -880 to 880, inside the 1800 of the row; at the wider spacing they would span
    // 2000.
    const float spacing = labels.size() > 5 ? 300.0f : 340.0f;  // six still fit the row
    const float width = spacing - 40.0f;
    const float first = -spacing * static_cast<float>(labels.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Button& button = ui::MakeButton(engine, row, "SelectButtons" + std::to_string(i),
                                        Layout::Centered({first + spacing * static_cast<float>(i), 0}, {width, 150}),
                                        "", {}, kPanelLight);
        // The button is made with an empty label and the text is added after the mark, because the
        // mark has to come first among the children. Keep this order.
        GameObject& mark = ui::MakePanel(engine, button.gameObject(), "Mark",
                                         Layout::At({0.5f, 0.0f}, {0, 8}, {width - 40, 10}), kAccent);
        // No choice is highlighted when the row is built.
        mark.SetActive(false);
        ui::MakeText(engine, button.gameObject(), "Text", Layout::Stretch(10), labels[i], 38);
        selector.SelectButtons.push_back(button);
    }
    return selector;
}

// One button per avatar with its picture and, below it, its selection mark.
void MakeAvatarRow(Engine& engine, GameObject& parent, const std::vector<std::string>& sprites,
                   ProfileSelection& avatars, float y, float size) {
    // Centres the row for any number of avatars. At size 220 the step is 260, so four avatars
    // would start at -390; the profile editor uses size 180 and a step of 220.
    const float spacing = size + 40.0f;
    const float first = -spacing * static_cast<float>(sprites.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const std::string n = std::to_string(i);
        Button& button = ui::MakeButton(engine, parent, "profileButtons" + n,
                                        Layout::Centered({first + spacing * static_cast<float>(i), y}, {size, size}),
                                        "", {}, kWhite);
        // The button's face is the avatar's drawn picture (kits/drawing/VectorPictures).
        auto* picture = button.gameObject().GetComponent<Image>();
        picture->sprite = sprites[i];
        GameObject& mark = ui::MakePanel(engine, button.gameObject(), "selectionIndicators" + n,
                                         Layout::At({0.5f, 0.0f}, {0, -24}, {size - 20, 14}), kAccent);
        mark.SetActive(false);
        // Three parallel lists: entry i of each belongs to avatar i, so they have to grow
        // together. The picture stored is the button's own Image, not a copy of it.
        avatars.profileButtons.push_back(button);
        avatars.profileImagesToShow.push_back(picture);
        avatars.selectionIndicators.push_back(mark);
    }
}

// Has to run after BuildMainPanel. It needs the settings pointer for the quality choice, and its
// panels become later children of the same canvas, which places them over the main panel.
void BuildFirstRunPanels(MenuParts& m, GameObject& canvas, ProfileDetail& profile, ProfileSelection& avatars,
                         const std::vector<std::string>& avatarSprites) {
    Engine& engine = m.engine;
    GameObject& loading = ui::MakePanel(engine, canvas, "Loading_Panel", Layout::Stretch(), kBackground);
    ui::MakeText(engine, loading, "Title", Layout::Centered({0, 60}, {1400, 120}), "Loading...", 80, kAccentSoft);
    ui::MakeText(engine, loading, "Hint", Layout::Centered({0, -80}, {1400, 80}), "Setting up your pilot profile", 40,
                 kMuted);
    m.panels.Loading_Panel = loading;

    GameObject& name =
        MakeStepPanel(m, canvas, "NameCreation_Panel", "What should we call you, pilot?", "OnNameCreationNext");
    // The typed name is read from this field by the first-run ProfileDetail. The profile editor
    // has a separate ProfileDetail with a field of its own.
    profile.inputField =
        ui::MakeInputField(engine, name, "inputField", Layout::Centered({0, 40}, {900, 120}), "Type your name", 16);
    m.panels.NameCreation_Panel = name;

    GameObject& age = MakeStepPanel(m, canvas, "AgeSelection_Panel", "How old are you?", "OnAgeSelectionNext");
    // The returned Selector is dropped, since these choices get no action beyond the highlight.
    // Only the quality row further down keeps it.
    MakeChoiceRow(engine, age, {"Under 13", "13-17", "18-24", "25-34", "35+"});
    m.panels.AgeSelection_Panel = age;

    GameObject& gender =
        MakeStepPanel(m, canvas, "GenderSelection_Panel", "Choose your pilot", "OnGenderSelectionNext");
    MakeChoiceRow(engine, gender, {"Female", "Male", "Rather not say"});
    m.panels.GenderSelection_Panel = gender;

    GameObject& avatar =
        MakeStepPanel(m, canvas, "AvatarSelection_Panel", "Pick your profile picture", "OnAvatarSelectionNext");
    // Fills the first-run ProfileSelection, which until now had only the main panel's picture.
    MakeAvatarRow(engine, avatar, avatarSprites, avatars, 20.0f, 220.0f);
    m.panels.AvatarSelection_Panel = avatar;

    GameObject& experience =
        MakeStepPanel(m, canvas, "ExperienceLevel_Panel", "How much have you flown?", "OnExperienceLevelNext");
    MakeChoiceRow(engine, experience, {"First flight", "A few hours", "Seasoned pilot"});
    m.panels.ExperienceLevel_Panel = experience;

    GameObject& difficulty =
        MakeStepPanel(m, canvas, "DifficultySelection_Panel", "Choose your difficulty", "OnDifficultySelectionNext");
    MakeChoiceRow(engine, difficulty, {"Easy", "Normal", "Hard"});
    m.panels.DifficultySelection_Panel = difficulty;

    GameObject& graphics = MakeStepPanel(m, canvas, "Graphics_Panel", "Graphics quality", "OnGraphicsNext");
    // The choice is the settings screen's own quality preset (low, medium, high), so
    // what the player picks here is what the game draws and what the settings show.
    Selector& quality = MakeChoiceRow(engine, graphics, {"Low", "Medium", "High"});
    // The button's index is the preset number, so Low passes 0, Medium 1 and High 2, and the
    // labels must stay in that order. Without a settings screen the loop doesn't run and the row
    // merely highlights. The action is appended, so anything already on the button is kept.
    for (std::size_t i = 0; m.settings && i < quality.SelectButtons.size(); ++i) {
        quality.SelectButtons[i]->onClick.push_back(Bind(*m.settings, "SetQuality", static_cast<int>(i)));
    }
    m.panels.Graphics_Panel = graphics;

    GameObject& language =
        MakeStepPanel(m, canvas, "LanguageSelection_Panel", "Choose your language", "OnLanguageSelectionNext");
    // The one row with six labels, and so the one that gets the narrower spacing.
    MakeChoiceRow(engine, language, {"English", "Español", "Français", "Deutsch", "Čeština", "Hindi"});
    m.panels.LanguageSelection_Panel = language;

    GameObject& country =
        MakeStepPanel(m, canvas, "CountrySelection_Panel", "Where do you fly from?", "OnCountrySelectionNext");
    MakeChoiceRow(engine, country, {"India", "Pakistan", "USA", "UK", "Other"});
    m.panels.CountrySelection_Panel = country;

    // The wheel and the daily reward fill these two (RewardPanels).
    m.panels.Spin_Panel = MakeStepPanel(m, canvas, "Spin_Panel", "Fortune Wheel", "OnSpinNext");
    // Both panels have to be stored by the end of this builder, because BuildMainMenuScene
    // dereferences the two fields when it calls BuildRewardPanels.
    m.panels.Reward_Panel = MakeStepPanel(m, canvas, "Reward_Panel", "Daily Reward", "OnRewardNext");
}

// The main panel's own profile editor: the same name and avatar choice as the
// first run, at any later time.
void BuildProfilePanel(MenuParts& m, GameObject& mainPanel, GameObject& profileObject, ProfileDetail& firstRunName,
                       ProfileSelection& firstRunAvatars, const std::vector<std::string>& avatarSprites) {
    Engine& engine = m.engine;
    // A second pair of the same component types on the object that already holds the first-run
    // pair. Looking either type up on that object is therefore ambiguous; the actions below are
    // bound to these two references instead.
    auto& name = profileObject.AddComponent<ProfileDetail>();
    auto& avatars = profileObject.AddComponent<ProfileSelection>();
    // The switch lives on the main panel, since the profile panel itself is inactive while closed.
    // The EDIT PROFILE button can be bound before that panel exists, because the target is filled
    // in further down, before anyone can tap. Its actions list the refresh of name and avatar
    // ahead of Show.
    auto& opener = mainPanel.AddComponent<PanelSwitch>();
    // The first run may have chosen since this editor started: it shows the stored choice each time it opens.
    MakeBigButton(engine, mainPanel, "EditProfile", Layout::At({0, 1}, {410, -190}, {340, 64}), "EDIT PROFILE",
                  {Bind(m.menu, "PlaySound"), Bind(name, "ShowStoredName"), Bind(avatars, "LoadSelectedProfile"),
                   Bind(avatars, "UpdateProfileSelection"), Bind(opener, "Show")},
                  kPanelLight);

    GameObject& panel = ui::MakePanel(engine, mainPanel, "ProfilePanel", Layout::Centered({0, 0}, {1500, 800}), kPanel);
    opener.target = panel;
    MakeTitle(engine, panel, "Your profile", 300.0f);
    name.inputField =
        ui::MakeInputField(engine, panel, "inputField", Layout::Centered({0, 160}, {900, 110}), "Type your name", 16);
    // Shares the label on the main panel with the first-run pair, as the avatar picture is shared
    // below. Both fields must already be set by BuildMainPanel, or the editor would be left with
    // empty references.
    name.displayNameText = firstRunName.displayNameText;
    MakeAvatarRow(engine, panel, avatarSprites, avatars, -60.0f, 180.0f);
    avatars.mainMenuImage = firstRunAvatars.mainMenuImage;
    MakeBigButton(engine, panel, "Close", Layout::Centered({0, -300}, {360, 110}), "DONE",
                  {Bind(m.menu, "PlaySound"), Bind(opener, "Hide")});
    // Esc or Start leaves by DONE, as every other screen leaves by its own button.
    auto& done = panel.AddComponent<ButtonShortcut>();
    // The text names a component type, not one particular switch, and the main panel has more than
    // one PanelSwitch. Restricting the shortcut to this panel's buttons makes it mean DONE.
    done.actions = {"PanelSwitch.Hide"};
    done.ownButtonsOnly = true;
    panel.SetActive(false);
    ui::MakeBackdrop(engine, panel);
}

// Runs before the other panel builders. It sets the main panel, the avatar picture, the name
// label, the talents button and the settings pointer, all of which they rely on.
void BuildMainPanel(MenuParts& m, GameObject& canvas, ProfileDetail& profile, ProfileSelection& avatars,
                    MusicControll& volumes, playButton& hangarPlay) {
    Engine& engine = m.engine;
    GameObject& panel = ui::MakePanel(engine, canvas, "MainMenu_Panel", Layout::Stretch(), kBackground);
    m.panels.MainMenu_Panel = panel;
    Text& title =
        ui::MakeText(engine, panel, "Title", Layout::Centered({0, 330}, {1400, 180}), "Skyborne", 130, kAccentSoft);
    title.bold = true;

    // The avatar named here is what shows until a ProfileSelection changes the picture. The
    // first-run selection and the profile editor both point at this one image.
    avatars.mainMenuImage =
        ui::MakeImage(engine, panel, "mainMenuImage", Layout::At({0, 1}, {130, -130}, {180, 180}), "avatar_pilot");
    Text& name = ui::MakeText(engine, panel, "displayNameText", Layout::At({0, 1}, {470, -130}, {460, 80}), "", 44);
    name.alignment = TextAlign::MiddleLeft;
    profile.displayNameText = name;

    MakeBigButton(engine, panel, "Play", Layout::Centered({0, 110}, {620, 150}), "PLAY",
                  {Bind(hangarPlay, "MainManuPlaybtn"), Bind(m.menu, "ShowPlaneSelectionScreen")});
    // For now the button only makes the click sound. It is stored in the menu so that
    // BuildHangarProgression can hand it to the talents screen, which is built much later.
    Button& talent = MakeBigButton(engine, panel, "talent", Layout::Centered({0, -70}, {620, 130}), "TALENTS",
                                   {Bind(m.menu, "PlaySound")}, kCool);
    m.menu.talent = talent;
    Text& prompt = ui::MakeText(engine, panel, "talent_promt_Title", Layout::Centered({0, -165}, {900, 50}),
                                "Fly your first level to unlock talents", 30, kMuted);
    // The menu keeps the text's object rather than the text, so what it can do is show or hide the
    // prompt as a whole.
    m.menu.talent_promt_Title = prompt.gameObject();

    // Made before the settings screen so that the button can bind it; the target follows once the
    // screen exists.
    auto& settingsSwitch = panel.AddComponent<PanelSwitch>();
    Button& settingsButton =
        MakeBigButton(engine, panel, "Settings", Layout::Centered({0, -270}, {620, 120}), "SETTINGS",
                      {Bind(m.menu, "PlaySound"), Bind(settingsSwitch, "Show")}, kPanelLight);
    MakeBigButton(engine, panel, "MoreGames", Layout::Centered({-520, -430}, {420, 110}), "MORE GAMES",
                  {Bind(m.menu, "MoreGames")}, kPanelLight);
    MakeBigButton(engine, panel, "RateUs", Layout::Centered({0, -430}, {420, 110}), "RATE US", {Bind(m.menu, "RateUs")},
                  kPanelLight);
    MakeBigButton(engine, panel, "Exit", Layout::Centered({520, -430}, {420, 110}), "EXIT", {Bind(m.menu, "ExitGame")},
                  kDanger);
    BuildCrossPromotion(engine, panel);
    // The settings screen, created last so it lies over the buttons when shown.
    SettingsMenu& settings = BuildSettingsPanel(engine, volumes);
    // Completes what the button was built without. Open is appended, which gives the order sound,
    // Show, Open: the panel is switched on before the settings menu is asked to open. The stored
    // pointer is for the quality row of the first run.
    m.settings = &settings;
    settingsSwitch.target = settings.gameObject();
    settingsButton.onClick.push_back(Bind(settings, "Open"));
}

// Fills the see-through hangar canvas and the menu's lists of planes and plans. The caller hides
// the canvas when this is done, while the plane models are separate and are switched off here.
void BuildShowroom(MenuParts& m, GameObject& canvas, const content::ShowroomContent& showroom) {
    Engine& engine = m.engine;
    MainMenu& menu = m.menu;

    // The plane models, shown over the 3D stage.
    MakeShowroomModels(engine, showroom.planes, menu.planes).SetActive(false);

    ui::MakeText(engine, canvas, "Title", Layout::At({0.5f, 1.0f}, {0, -70}, {1000, 100}), "Hangar", 72, kAccentSoft);
    // Going back takes two controllers: the menu leaves the hangar and MMananger is told through
    // Loadscene. The shortcut below names only the second action, which is enough to find this
    // button and press it with both.
    MakeBigButton(engine, canvas, "Back", Layout::At({0, 1}, {170, -80}, {260, 100}), "BACK",
                  {Bind(menu, "onBacktoMainMenu"), Bind(m.panels, "Loadscene")}, kPanelLight);
    auto& back = canvas.AddComponent<ButtonShortcut>();  // Esc or Start: BACK
    back.actions = {"MMananger.Loadscene"};
    back.ownButtonsOnly = true;
    Text& points = ui::MakeText(engine, canvas, "currentPoints", Layout::At({1, 1}, {-300, -80}, {560, 80}),
                                "Hours Earned: 0", 40, kAccentSoft);
    menu.currentPoints = points;

    // The arrows are kept in the menu as well as bound to it, so it can reach the buttons
    // themselves.
    menu.Left = MakeBigButton(engine, canvas, "Left", Layout::Centered({-820, 60}, {150, 200}), "<",
                              {Bind(menu, "LeftSwipe")}, kPanelLight);
    menu.Right = MakeBigButton(engine, canvas, "Right", Layout::Centered({820, 60}, {150, 200}), ">",
                               {Bind(menu, "RightSwipe")}, kPanelLight);

    MakePlaneControls(engine, canvas, menu, "BuyPlane");

    // Tapping a thumbnail shows that plane.
    // Fourteen of them fit across a 4:3 screen too.
    const float spacing = 110.0f;
    // Centres the strip on the screen: fourteen planes run from -715 to 715. With no planes the
    // loop makes nothing and this value goes unused.
    const float first = -spacing * static_cast<float>(showroom.planes.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < showroom.planes.size(); ++i) {
        // The label counts from 1 and onPlaneClick gets the index from 0, in the same order in
        // which the models were made from showroom.planes.
        ui::MakeButton(engine, canvas, "PlaneButton" + std::to_string(i),
                       Layout::Centered({first + spacing * static_cast<float>(i), -470}, {100, 90}),
                       std::to_string(i + 1), {Bind(menu, "onPlaneClick", static_cast<int>(i))}, kPanelLight);
    }

    // The plan buttons along the top.
    const float planSpacing = 190.0f;
    const float planFirst = -planSpacing * static_cast<float>(showroom.plans.size() - 1) / 2.0f;
    // Each plan button binds a method with its own number, "BuyPlan1" and so on, so the loop must
    // not pass the number of plan buttons the menu declares. Plans beyond that limit get no
    // button, lock or price.
    for (std::size_t i = 0; i < showroom.plans.size() && i < static_cast<std::size_t>(MainMenu::kPlanButtons); ++i) {
        Button& plan =
            ui::MakeButton(engine, canvas, "Plan" + std::to_string(i + 1),
                           Layout::Centered({planFirst + planSpacing * static_cast<float>(i), 330}, {170, 110}),
                           "Plan " + std::to_string(i + 1) + "\n" + std::to_string(showroom.plans[i]) + " h",
                           {Bind(menu, "BuyPlan" + std::to_string(i + 1))}, kPanelLight);
        // The lock and the price are appended together, so index i in both lists is plan i + 1.
        menu.planNumLock.push_back(MakePlanLock(engine, plan, i));
        menu.HoursToBuyPlan.push_back(showroom.plans[i]);
    }
    if (!showroom.plans.empty()) MakePlanCaption(engine, canvas, {0, 248});

    // Created after the plane and plan buttons, so it lies over them when shown.
    GameObject& notice =
        ui::MakePanel(engine, canvas, "notenoughmoneyPanel", Layout::Centered({0, 40}, {900, 260}), kDanger);
    notice.SetActive(false);
    ui::MakeBackdrop(engine, notice);
    menu.notenoughmoneyPanel = notice;
    // A sibling of the red panel, not its child. Hiding or showing the panel leaves the text as it
    // is, which is why both start switched off and both are stored in the menu.
    Text& noticeText = ui::MakeText(engine, canvas, "notEnoughMoneyText", Layout::Centered({0, 40}, {860, 220}),
                                    "Not enough hours!\nFly more levels to earn them.", 48);
    noticeText.gameObject().SetActive(false);
    menu.notEnoughMoneyText = noticeText;

    // The hangar's check object, left switched off: starting it makes every plane owned.
    GameObject& check = engine.CreateObject("checkallplane");
    // Must come before the component is added: on an active object it could start as soon as it is
    // attached.
    check.SetActive(false);
    check.AddComponent<checkallplane>();
}

// The weapon powers and skins, the talents and the combat rank.
void BuildHangarProgression(Engine& engine, MainMenu& menu, playButton& hangarPlay, GameObject& mainCanvas,
                            GameObject& mainPanel) {
    // A content problem is reported and the screens are still built from the value that was
    // loaded. This step needs the menu, the main panel and the talents button from the earlier
    // builders.
    auto weapons = content::LoadWeapons(content::MenusDir() / "weapons.json");
    ReportContent(engine, weapons.error);
    auto talents = content::LoadTalents(content::MenusDir() / "talents.json");
    ReportContent(engine, talents.error);
    HangarWiring wiring{engine, menu, hangarPlay, mainCanvas, mainPanel};
    BuildWeaponsHangar(wiring, weapons.value);
    // The reference can be empty, in which case only the talents screen is left out; the weapons
    // and the rank are built regardless.
    if (Button* talent = menu.talent.Get()) BuildTalentsScreen(wiring, *talent, talents.value);
    BuildRankWidget(engine, mainPanel);
}

}  // namespace

void BuildMainMenuScene(Engine& engine) {
    BuildInternetCheck(engine);
    MakeShowroomStage(engine);
    // The hangar's video buttons (weapon powers) start their rewarded videos here.
    engine.CreateObject("RewardedVideo").AddComponent<RewardedVideo>();

    GameObject& controller = engine.CreateObject("MainMenu");
    auto& click = controller.AddComponent<AudioSource>();
    click.clip = std::string(clips::kClick);
    // Keeps the click from sounding as soon as the scene opens. The music source further down
    // leaves this setting alone.
    click.playOnAwake = false;
    auto& menu = controller.AddComponent<MainMenu>();
    auto& volumes = controller.AddComponent<MusicControll>();
    // Esc and the gamepad's Start close the settings screen; F2 and Back open it.
    controller.AddComponent<ButtonShortcut>().actions = {"SettingsMenu.Close"};
    // A second shortcut on the same object, because each one ties a single input to its actions.
    // Neither is limited to its own buttons, since the controller object has none: the buttons
    // meant are on the main panel and in the settings screen.
    auto& openSettings = controller.AddComponent<ButtonShortcut>();
    openSettings.inputButton = "Settings";
    openSettings.actions = {"SettingsMenu.Open"};
    volumes.ButtonSound = click;

    GameObject& musicObject = engine.CreateObject("Music");
    auto& music = musicObject.AddComponent<AudioSource>();
    music.clip = std::string(clips::kMusicClassic);
    music.loop = true;
    // The volume controller gets the very sources that play, so it works on them directly. It is
    // completed before BuildMainPanel passes it to the settings screen.
    volumes.Music = music;

    GameObject& panelsObject = engine.CreateObject("MMananger");
    auto& panels = panelsObject.AddComponent<MMananger>();
    GameObject& profileObject = engine.CreateObject("Profile");
    auto& profile = profileObject.AddComponent<ProfileDetail>();
    auto& avatars = profileObject.AddComponent<ProfileSelection>();

    // The files are read before the builders that need them. In each case the error is reported
    // and the loaded value is used anyway, so a bad file doesn't stop the scene from being built.
    auto showroom = content::LoadShowroom(content::MenusDir() / "showroom.json");
    ReportContent(engine, showroom.error);
    auto avatarSprites = content::LoadAvatars(content::MenusDir() / "avatars.json");
    ReportContent(engine, avatarSprites.error);
    auto addresses = content::LoadAddresses(content::MenusDir() / "addresses.json");
    ReportContent(engine, addresses.error);
    menu.moreGamesAddress = addresses.value.moreGames;
    menu.rateUsAddress = addresses.value.rateUs;

    // One instance serves all the builders below. A fresh one for each call would lose the
    // settings pointer and leave the quality row without its actions.
    MenuParts parts{engine, menu, panels};
    GameObject& mainCanvas = ui::MakeCanvas(engine, "mainMenuCanvases0");
    // The Play button and the hangar's weapon screens share this one component, so it is created
    // before either.
    auto& hangarPlay = mainCanvas.AddComponent<playButton>();
    // The main panel comes first, as the two builders after it use what it stored. The profile
    // editor also dereferences the main panel's reference.
    BuildMainPanel(parts, mainCanvas, profile, avatars, volumes, hangarPlay);
    BuildFirstRunPanels(parts, mainCanvas, profile, avatars, avatarSprites.value);
    BuildProfilePanel(parts, *panels.MainMenu_Panel, profileObject, profile, avatars, avatarSprites.value);

    // The showroom canvas is see-through: the plane models show behind it.
    GameObject& showroomCanvas = ui::MakeCanvas(engine, "mainMenuCanvases1");
    BuildShowroom(parts, showroomCanvas, showroom.value);
    // Hidden only after it is filled; the menu gets it in the list below, with the main canvas at
    // index 0 and the hangar at index 1.
    showroomCanvas.SetActive(false);

    menu.mainMenuCanvases = {mainCanvas, showroomCanvas};

    auto rewards = LoadRewards(content::MenusDir() / "rewards.json");
    ReportContent(engine, rewards.error);
    // Dereferences three panel fields, so both the main panel and the first-run panels must exist.
    // The timed panel after it also needs the notice that BuildShowroom stored in the menu.
    BuildRewardPanels(engine, menu, panels, *panels.MainMenu_Panel, *panels.Reward_Panel, *panels.Spin_Panel,
                      rewards.value);
    // The hangar's not-enough-hours notice holds the timed gift back.
    BuildTimedPanel(engine, menu, *panels.MainMenu_Panel, {menu.notenoughmoneyPanel}, rewards.value);
    BuildHangarProgression(engine, menu, hangarPlay, mainCanvas, *panels.MainMenu_Panel);
    auto challengeRows = content::LoadChallenges(content::MenusDir() / "challenges.json");
    ReportContent(engine, challengeRows.error);
    BuildChallengePanel(engine, menu, *panels.MainMenu_Panel, challengeRows.value);
    // The timed gift, the talents, the settings, the profile editor and the challenges lie
    // over everything else on the main panel.
    for (const char* over : {"Pannel", "Talents_Screen", "SettingsPanel", "ProfilePanel", "challengesPanel"}) {
        // Panels are looked up by object name, so these texts must match the names their builders
        // give, spelling included. Each one found moves to the end, which makes the order of the
        // list the stacking order, with challengesPanel on top.
        Transform* panel = panels.MainMenu_Panel->transform().Find(over);
        // A panel may be absent: the talents screen, for one, is not built when the menu has no
        // talents button.
        if (!panel) continue;
        // A dialog's dimmed backdrop goes with it, or what was built since would lie over the dimming.
        if (auto* dim = panel->gameObject().GetComponent<DialogBackdrop>(); dim && dim->backdrop) {
            // The backdrop moves first and its panel second, so the panel ends directly above its
            // own dimming. From the order dim, panel, other, the first move gives panel, other,
            // dim and the second gives other, dim, panel.
            dim->backdrop->transform().SetAsLastSibling();
        }
        panel->SetAsLastSibling();
    }
}

}  // namespace sky
