/*
 * Builds the racing menu out of UI elements: a row of race modes, a row of environments, locks and
 * prices on items that cost something, and the overlay panels for buying. BuildRacingMenuScene
 * loads the prices, adds RaceMenu and one shop component per row to the canvas, then has MakeCards
 * lay out each row with its own drawing function. Buttons carry their behaviour as actions bound
 * by name to those components, so an action renamed there must be renamed here too. The components
 * have to exist before the cards that bind to them.
 */
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardClips.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ButtonShortcut.h"
#include "game/menus/PanelSwitch.h"
#include "game/racing/CheckButtonStatus.h"
#include "game/racing/EnvSelectionHR.h"
#include "game/racing/ModeSelectionHR.h"
#include "kits/racing/RaceMenu.h"
#include "kits/racing/RaceModels.h"
#include "kits/racing/RaceRules.h"
#include "scenes/SceneBuilders.h"
#include "scenes/menus/MenuUi.h"
#include "scenes/racing/RacingContent.h"

namespace sky {

using namespace menus_ui;

namespace {

constexpr Color kRoad = Color::Hex(0x3A3D44FF);
constexpr Color kLine = Color::Hex(0xF2F2EEFF);

// Makes one piece of a card's picture. The pieces lie over the card, which is a button itself, so
// they are taken out of raycasts to leave clicks to it.
Image& Shape(Engine& engine, GameObject& parent, std::string name, const Layout& layout, Color color,
             std::string sprite = "") {
    Image& image = ui::MakeImage(engine, parent, std::move(name), layout, std::move(sprite), color);
    image.raycastTarget = false;
    return image;
}

// A little road seen from above: lanes, cars and which way they go.
void DrawModePicture(Engine& engine, GameObject& card, int mode) {
    GameObject& pic = ui::MakeElement(engine, card, "Picture", Layout::Centered({0, -8}, {300, 120}));
    Shape(engine, pic, "Road", Layout::Stretch(), kRoad);
    for (int line = 1; line < 4; ++line) {
        for (int dash = 0; dash < 5; ++dash) {
            // Three dashed lines at x 75, 150 and 225 split the 300-wide picture into four lanes;
            // the dashes run from y -50 to 50. In mode 1 the middle line turns yellow, parting the
            // two lanes of oncoming cars from the others.
            Shape(engine, pic, "Dash", Layout::At({0, 0.5f}, {75.0f * line, -50.0f + 25.0f * dash}, {4, 12}),
                  line == 2 && mode == 1 ? Color::Hex(0xF2C230FF) : kLine);
        }
    }
    const Color player = Color::Hex(0xE8452CFF);
    Shape(engine, pic, "Player", Layout::At({0, 0.5f}, {187, -34}, {26, 40}), player);
    for (int lane = 0; lane < 4; ++lane) {
        const bool towards = mode == 1 && lane < 2;
        // The remainder staggers the cars in a fixed way: lanes 0 to 3 give 0, 1, 2, 0 and so
        // heights 20, 34, 48, 20.
        const float y = 20.0f + 14.0f * static_cast<float>((lane * 7) % 3);
        // Paints start at the mode's number, so the table needs at least mode + 4 entries: mode 3
        // reads entries 3 to 6.
        Shape(engine, pic, "Car", Layout::At({0, 0.5f}, {37.5f + 75.0f * lane, y}, {24, 36}),
              racing::kTrafficPaints[static_cast<std::size_t>(lane + mode)]);
        // An arrow over each car that comes towards the player.
        if (towards) {
            Shape(engine, pic, "Way", Layout::At({0, 0.5f}, {37.5f + 75.0f * lane, y + 30}, {18, 12}), kLine,
                  "pointer");
        }
    }
    if (mode == 2) {
        Shape(engine, pic, "Clock", Layout::At({1, 1}, {-22, -22}, {40, 40}), kLine, "circle");
        Shape(engine, pic, "Hand", Layout::At({1, 1}, {-22, -14}, {4, 16}), kBackground);
    } else if (mode == 3) {
        Shape(engine, pic, "Bomb", Layout::At({1, 1}, {-24, -24}, {40, 40}), kBackground, "circle");
        Shape(engine, pic, "Fuse", Layout::At({1, 1}, {-12, -6}, {14, 6}), kAccent);
    }
}

// A view of the environment: its sky, sun or moon, ground and the road into it.
void DrawEnvironmentPicture(Engine& engine, GameObject& card, int environment) {
    const racing::Look& look = racing::kLooks[static_cast<std::size_t>(environment)];
    GameObject& pic = ui::MakeElement(engine, card, "Picture", Layout::Centered({0, -8}, {300, 120}));
    Shape(engine, pic, "Sky", Layout::Stretch(), look.skyTop);
    // Rises from 40 while the land below reaches up to 44, so the two overlap by 4 and no sky
    // shows between them.
    Shape(engine, pic, "Haze", Layout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 30}}, look.skyHorizon);
    Shape(engine, pic, "Land", Layout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 44}}, look.verge);
    Shape(engine, pic, environment == 1 ? "Moon" : "Sun", Layout::At({1, 1}, {-50, -32}, {34, 34}),
          environment == 1 ? Color::Hex(0xE8ECF5FF) : Color::Hex(0xFFD54AFF), "circle");
    Shape(engine, pic, "Road", Layout::At({0.5f, 0}, {0, 22}, {90, 44}), kRoad);
    Shape(engine, pic, "Line", Layout::At({0.5f, 0}, {0, 22}, {4, 40}), kLine);
    for (int k = 0; k < 3; ++k) {
        const float x = 30.0f + 45.0f * static_cast<float>(k);
        if (environment == 2) {
            Shape(engine, pic, "Dune", Layout::At({0, 0}, {x, 46}, {60, 22}), look.sceneryColor, "circle");
        } else if (environment == 1) {
            Shape(engine, pic, "Tower", Layout::At({0, 0}, {x, 62}, {24, 40 + 12.0f * k}), look.sceneryColor);
            Shape(engine, pic, "Window", Layout::At({0, 0}, {x, 70}, {6, 6}), Color::Hex(0xFFE3A0FF));
        } else {
            Shape(engine, pic, "Tree", Layout::At({0, 0}, {x, 56}, {28, 28}), look.sceneryColor, "circle");
        }
    }
    if (environment == 1) {
        for (int s = 0; s < 6; ++s) {
            // Six stars spaced 37 apart, from x 20 to 205; the remainder repeats three heights,
            // -14, -23 and -32, so they do not form a line.
            Shape(engine, pic, "Star", Layout::At({0, 1}, {20.0f + 37.0f * s, -14.0f - 9.0f * (s % 3)}, {4, 4}), kLine,
                  "circle");
        }
    }
}

// A buy panel for one shop: its confirm button buys and closes it.
GameObject& MakeBuyPanel(Engine& engine, GameObject& canvas, RacingShop& shop, const char* name, const char* what) {
    GameObject& panel = ui::MakePanel(engine, canvas, name, Layout::Stretch(), kLock);
    GameObject& box = ui::MakePanel(engine, panel, "Box", Layout::Centered({0, 0}, {900, 420}), kPanel);
    ui::MakeText(engine, box, "Question", Layout::Centered({0, 90}, {820, 120}),
                 std::string("Unlock this ") + what + "?", 48);
    auto& closer = panel.AddComponent<PanelSwitch>();
    closer.target = panel;
    // Cancel first: Esc presses the first button that closes the panel.
    ui::MakeButton(engine, box, "Cancel", Layout::Centered({200, -100}, {340, 110}), "CANCEL", {Bind(closer, "Hide")},
                   kPanelLight);
    // Hide is bound next to OnBuy without a condition, so pressing BUY closes the panel whatever
    // comes of the purchase.
    MakeBigButton(engine, box, "Confirm", Layout::Centered({-200, -100}, {340, 110}), "BUY",
                  {Bind(shop, "OnBuy"), Bind(closer, "Hide")});
    panel.SetActive(false);
    return panel;
}

// Builds the notice that both shops share, hidden at first. The scene hands the one panel to each
// shop as NECPanel.
GameObject& MakeNotEnoughPanel(Engine& engine, GameObject& canvas) {
    GameObject& panel = ui::MakePanel(engine, canvas, "NECPanel", Layout::Stretch(), kLock);
    GameObject& box = ui::MakePanel(engine, panel, "Box", Layout::Centered({0, 0}, {900, 380}), kPanel);
    ui::MakeText(engine, box, "Message", Layout::Centered({0, 70}, {820, 120}), "Not enough hours", 52, kAccentSoft);
    auto& closer = panel.AddComponent<PanelSwitch>();
    closer.target = panel;
    MakeBigButton(engine, box, "Ok", Layout::Centered({0, -100}, {340, 110}), "OK", {Bind(closer, "Hide")}, kCool);
    panel.SetActive(false);
    return panel;
}

// A row of cards: each selects its item (the kit's button) and, while the item is
// not bought, carries the shop's buy button over it.
template <class DrawPicture>
void MakeCards(Engine& engine, GameObject& canvas, RaceMenu& menu, RacingShop& shop, const std::vector<int>& prices,
               bool modes, float y, DrawPicture draw) {
    // The price list decides how many cards there are, so it must not be longer than kModeRules or
    // kLooks; LoadRacingShop sizes its lists by kModeCount and kEnvironmentCount.
    const int count = static_cast<int>(prices.size());
    const float spacing = modes ? 430.0f : 520.0f;
    // Used for either row: in the environments' shop this field holds the environment prices.
    shop.modePrices = prices;
    // Leaves null in the slots of items without a buy button, so that slot i still belongs to item
    // i.
    shop.buyButtons.assign(prices.size(), nullptr);
    for (int i = 0; i < count; ++i) {
        // Centres the row on x 0. Four cards spaced 430 apart land at -645, -215, 215 and 645.
        const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * spacing;
        const std::string name = modes ? std::string(racing::kModeRules[static_cast<std::size_t>(i)].name)
                                       : std::string(racing::kLooks[static_cast<std::size_t>(i)].name);
        Button& card = ui::MakeButton(engine, canvas, (modes ? "Mode" : "Environment") + std::to_string(i),
                                      Layout::Centered({x, y}, {390, 230}), "",
                                      {Bind(menu, modes ? "SelectMode" : "SelectEnvironment", i)}, kPanelLight);
        // Drawn before the buy button is added, so the lock's tint lies over the picture.
        draw(engine, card.gameObject(), i);
        (modes ? menu.modeCards : menu.environmentCards).emplace_back(card.gameObject().GetComponent<Image>());
        // An item priced at 0 gets no button over it, so a press goes straight to the card's own
        // select action.
        if (prices[static_cast<std::size_t>(i)] > 0) {
            // Stretched over the whole card, so a press on a locked card lands on this button and
            // runs the shop's action instead of the card's.
            Button& buy = ui::MakeButton(engine, card.gameObject(), "Buy", Layout::Stretch(), "",
                                         {Bind(shop, "onModeSelect", i)}, kLock);
            menus_ui::MakeLockIcon(engine, buy.gameObject(), "Lock", Vec2{0, 6}, 80, kMuted);
            ui::MakeText(engine, buy.gameObject(), "Price", Layout::At({0.5f, 0}, {0, 30}, {380, 44}),
                         "BUY " + std::to_string(prices[static_cast<std::size_t>(i)]) + " HOURS", 34, kAccentSoft);
            // Both rows count from 0, so the index alone would not tell mode 1 from environment 1;
            // isMode does.
            auto& status = buy.gameObject().AddComponent<CheckButtonStatus>();
            status.index_ = i;
            status.isMode = modes;
            shop.buyButtons[static_cast<std::size_t>(i)] = buy.gameObject();
        }
        // Over the lock too, so a locked card still says what it is.
        ui::MakeText(engine, card.gameObject(), "Name", Layout::At({0.5f, 1}, {0, -30}, {380, 46}), name, 36);
    }
}

}  // namespace

void BuildRacingMenuScene(Engine& engine) {
    BuildInternetCheck(engine);
    // The lists come back at full length even after an error, so the scene is built either way and
    // the mistakes go to ReportContent.
    content::RacingShopLoad prices = content::LoadRacingShop(content::RacingShopFile());
    ReportContent(engine, prices.error);

    GameObject& canvas = ui::MakeCanvas(engine, "RacingMenu");
    // The menu moves its own focus over its rows of cards, so the menus' focus stays off.
    canvas.GetComponent<Canvas>()->navigation = CanvasNavigation::Never;
    ui::MakePanel(engine, canvas, "Backdrop", Layout::Stretch(), kBackground).GetComponent<Image>()->raycastTarget =
        false;
    auto& click = canvas.AddComponent<AudioSource>();
    click.clip = std::string(clips::kClick);
    click.playOnAwake = false;
    auto& menu = canvas.AddComponent<RaceMenu>();
    // The keyboard's and gamepad's focus: a frame behind the card it is on.
    Image& mark = ui::MakeImage(engine, canvas, "Focus", Layout::Centered({0, 0}, {414, 254}), "", kAccentSoft);
    mark.raycastTarget = false;
    menu.focusMark = mark;
    auto& modes = canvas.AddComponent<ModeSelectionHR>();
    auto& environments = canvas.AddComponent<EnvSelectionHR>();

    MakeTitle(engine, canvas, "Car racing", 470.0f);
    menu.balance =
        ui::MakeText(engine, canvas, "Balance", Layout::At({1, 1}, {-230, -60}, {420, 60}), "", 40, kAccentSoft);
    ui::MakeText(engine, canvas, "ModesLabel", Layout::Centered({0, 360}, {800, 50}), "Race mode", 36, kMuted);
    MakeCards(engine, canvas, menu, modes, prices.value.modePrices, true, 210.0f, DrawModePicture);
    ui::MakeText(engine, canvas, "EnvironmentsLabel", Layout::Centered({0, 45}, {800, 50}), "Where", 36, kMuted);
    MakeCards(engine, canvas, menu, environments, prices.value.environmentPrices, false, -105.0f,
              DrawEnvironmentPicture);
    menu.choice = ui::MakeText(engine, canvas, "Choice", Layout::Centered({0, -265}, {900, 50}), "", 36);
    MakeBigButton(engine, canvas, "Start", Layout::Centered({0, -380}, {520, 130}), "START RACE",
                  {Bind(menu, "StartRace")});
    MakeBigButton(engine, canvas, "Back", Layout::At({0, 1}, {170, -80}, {260, 100}), "BACK",
                  {Bind(menu, "BackToMainMenu")}, kPanelLight);

    // The overlays are added after the cards and the buttons, which puts them on top of what was
    // built before.
    GameObject& nec = MakeNotEnoughPanel(engine, canvas);
    modes.NECPanel = nec;
    environments.NECPanel = nec;
    modes.buypanel = MakeBuyPanel(engine, canvas, modes, "buypanelModes", "race mode");
    environments.buypanel = MakeBuyPanel(engine, canvas, environments, "buypanelEnvironments", "place");
    // Reads the panels back from the shops, so it has to follow the two assignments above.
    menu.modals = {nec, modes.buypanel, environments.buypanel};

    // Esc or Start closes a notice or goes back; Enter or A confirms or starts.
    canvas.AddComponent<ButtonShortcut>().actions = {"PanelSwitch.Hide", "RaceMenu.BackToMainMenu"};
    auto& submit = canvas.AddComponent<ButtonShortcut>();
    submit.inputButton = "Submit";
    // The cards' own Enter is the menu's (it knows the focus).
    submit.actions = {"RacingShop.OnBuy", "PanelSwitch.Hide"};
}

}  // namespace sky
