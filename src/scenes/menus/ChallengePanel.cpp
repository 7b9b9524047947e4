/*
 * Builds the challenge list as a hidden panel over the main one and wires its buttons and
 * shortcuts. BuildChallengePanel adds the challenges component and sizes its two lists before
 * BuildRow runs, because each row stores its claim button and its claimed mark in them by
 * challenge number and grows nothing. The buttons and the shortcuts name their actions in strings,
 * so those names have to stay in step with each other.
 */
#include "scenes/menus/ChallengePanel.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardClips.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ButtonShortcut.h"
#include "game/menus/CoinsManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PanelSwitch.h"
#include "game/menus/challenges.h"
#include "scenes/menus/MenuUi.h"

namespace sky::menus_ui {

namespace {

constexpr Color kDone = Color::Hex(0x2E9E5BFF);
constexpr Color kRow = Color::Hex(0x2A3B55FF);
constexpr int kRowsPerColumn = 8;
// With 94 units from one row to the next, a height of 88 leaves a gap of 6 between neighbours.
constexpr Vec2 kRowSize{800, 88};

// One row: the number in its badge, the text, "NOT YET" under the two marks.
void BuildRow(Engine& engine, GameObject& panel, challenges& list, const content::ChallengeEntry& entry, int index) {
    // Indices 0..7 fill the left column from the top and 8..15 the right one. Index 9, for
    // example, gives x = 420 and y = 290 - 94 * 1 = 196.
    const float x = index < kRowsPerColumn ? -420.0f : 420.0f;
    const float y = 290.0f - 94.0f * static_cast<float>(index % kRowsPerColumn);
    const std::string n = std::to_string(entry.number);
    GameObject& row = ui::MakePanel(engine, panel, "Challenge" + n, Layout::Centered({x, y}, kRowSize), kRow);
    ui::MakeImage(engine, row, "Badge", Layout::At({0, 0.5f}, {50, 0}, {64, 64}), "circle", kCool).raycastTarget =
        false;
    ui::MakeText(engine, row, "Number", Layout::At({0, 0.5f}, {50, 0}, {64, 64}), n, 34).bold = true;
    Text& text = ui::MakeText(engine, row, "Text", Layout::At({0, 0.5f}, {330, 0}, {460, 80}), entry.text, 28);
    text.alignment = TextAlign::MiddleLeft;
    ui::MakeText(engine, row, "NotYet", Layout::At({1, 0.5f}, {-110, 0}, {200, 60}), "NOT YET", 26, kMuted);
    // The binding carries the challenge's number, so one addCOins method can tell the rows apart.
    Button& claim = ui::MakeButton(engine, row, "ticks" + n, Layout::At({1, 0.5f}, {-110, 0}, {200, 66}), "CLAIM",
                                   {Bind(list, "addCOins", entry.number)}, kAccent);
    // Button and mark both start hidden, so a fresh row reads NOT YET. They share that text's
    // anchor, offset and width and are 6 units taller, so either one covers it when shown.
    claim.gameObject().SetActive(false);
    // Drawn over the claim button: a claim marks every done row claimed.
    GameObject& claimed = ui::MakePanel(engine, row, "tick" + n, Layout::At({1, 0.5f}, {-110, 0}, {200, 66}), kDone);
    // A check mark of two strokes beside the word.
    Image& shortStroke = ui::MakeImage(engine, claimed, "CheckShort", Layout::At({0, 0.5f}, {30, -4}, {8, 20}), "");
    // Opposite turns make the tick: the short stroke leans left, the long one leans right, and
    // their lower ends meet.
    shortStroke.transform().SetLocalEulerAngles({0, 0, 40});
    Image& longStroke = ui::MakeImage(engine, claimed, "CheckLong", Layout::At({0, 0.5f}, {44, 2}, {8, 36}), "");
    longStroke.transform().SetLocalEulerAngles({0, 0, -35});
    shortStroke.raycastTarget = longStroke.raycastTarget = false;
    ui::MakeText(engine, claimed, "Mark", Layout::At({0, 0.5f}, {122, 0}, {140, 60}), "CLAIMED", 26).bold = true;
    claimed.SetActive(false);
    // The slot is the challenge's number, not its row index. Both lists must already reach that
    // far, and numbers must be unique and not negative, since a second row with the same number
    // would replace the first one's entries.
    const auto at = static_cast<std::size_t>(entry.number);
    list.ticks[at] = claim.gameObject();
    list.tick[at] = claimed;
}

}  // namespace

GameObject& BuildChallengePanel(Engine& engine, MainMenu& menu, GameObject& mainPanel,
                                const std::vector<content::ChallengeEntry>& rows) {
    GameObject& panel =
        ui::MakePanel(engine, mainPanel, "challengesPanel", Layout::Centered({0, 0}, {1760, 980}), kPanel);
    // Hidden from the start; the opener further down is what shows it.
    panel.SetActive(false);
    ui::MakeBackdrop(engine, panel);
    MakeTitle(engine, panel, "Challenges", 420.0f);
    // The 300 is fixed wording and is not read from `rows`, so it has to be kept equal to what a
    // claim really pays.
    ui::MakeText(engine, panel, "Hint", Layout::Centered({0, 355}, {1400, 44}),
                 "A claim pays 300 hours and counts every done challenge claimed", 28, kMuted);

    GameObject& balance =
        ui::MakePanel(engine, panel, "Balance", Layout::At({1, 1}, {-230, -80}, {380, 90}), kPanelLight);
    ui::MakeText(engine, balance, "Label", Layout::At({0, 0.5f}, {70, 0}, {120, 60}), "HOURS", 26, kMuted);
    auto& coins = panel.AddComponent<CoinsManager>();
    coins.coinsText =
        ui::MakeText(engine, balance, "coinsText", Layout::At({1, 0.5f}, {-120, 0}, {220, 70}), "0", 44, kAccentSoft);

    auto& sound = panel.AddComponent<AudioSource>();
    sound.playOnAwake = false;
    auto& list = panel.AddComponent<challenges>();
    list.claimSound = std::string(clips::kCoin);
    list.audioSource = sound;
    list.coins = coins;
    // One slot more than the highest number lets the number itself be the index: numbers 1..15
    // give 16 slots, with slot 0 left empty. With no rows, each list still gets a single empty
    // slot.
    int highest = 0;
    for (const content::ChallengeEntry& row : rows) highest = std::max(highest, row.number);
    list.ticks.assign(static_cast<std::size_t>(highest) + 1, Ref<GameObject>());
    list.tick.assign(static_cast<std::size_t>(highest) + 1, Ref<GameObject>());
    // Two columns of eight hold 16 rows. Entries beyond that get no row, though their numbers
    // still count towards the list sizes above.
    for (std::size_t i = 0; i < rows.size() && i < 2 * kRowsPerColumn; ++i) {
        BuildRow(engine, panel, list, rows[i], static_cast<int>(i));
    }

    // The switch sits on the main panel rather than on the list, so it is not hidden along with
    // the panel it has to show.
    auto& opener = mainPanel.AddComponent<PanelSwitch>();
    opener.target = panel;
    MakeBigButton(engine, mainPanel, "Challenges", Layout::Centered({700, -220}, {420, 110}), "CHALLENGES",
                  {Bind(menu, "PlaySound"), Bind(opener, "Show")}, kCool);
    // In the right column's free place, under the last row.
    MakeBigButton(engine, panel, "Close", Layout::Centered({420, -368}, {360, 88}), "CLOSE",
                  {Bind(menu, "PlaySound"), Bind(opener, "Hide")}, kPanelLight);
    // Esc or Start closes the list; Enter or A claims when a row offers it.
    auto& close = panel.AddComponent<ButtonShortcut>();
    // Names the same component and method as the CLOSE button's binding; renaming either means
    // changing both strings.
    close.actions = {"PanelSwitch.Hide"};
    close.ownButtonsOnly = true;
    auto& claim = panel.AddComponent<ButtonShortcut>();
    claim.inputButton = "Submit";
    claim.actions = {"challenges.addCOins"};
    claim.ownButtonsOnly = true;
    return panel;
}

}  // namespace sky::menus_ui
