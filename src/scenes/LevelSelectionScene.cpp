/*
 * Builds the level selection scene in code: one canvas carrying the LevelSelection controller, a
 * panel of modes and five lists of numbered level buttons. The level catalogue is loaded first and
 * decides which mode buttons are usable; the lists are then built with fixed counts and start
 * hidden, so the modes panel is what shows first. Builders hand their objects back through the
 * controller's fields, and buttons reach the controller through Bind with a method name given as
 * text. Those texts have to follow the controller's method names, since nothing here declares
 * them.
 */
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardClips.h"
#include "engine/core/Engine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ButtonShortcut.h"
#include "game/core/OnEnableMode.h"
#include "game/core/PrefsKeys.h"
#include "game/menus/LevelSelection.h"
#include "kits/drawing/PictureThumbnail.h"
#include "scenes/SceneBuilders.h"
#include "scenes/content/ContentFile.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/menus/HangarPictures.h"
#include "scenes/menus/MenuUi.h"

namespace sky {

using namespace menus_ui;

namespace {

// Esc or Start presses the panel's own MENU, as a tap on it would.
void LeaveByEsc(GameObject& panel) {
    // The action is matched by its text, so it has to stay the same component and method that the
    // MENU buttons bind. The modes panel and each level list get their own shortcut. Limiting it
    // to the panel's own buttons keeps it from acting on the MENU of another panel.
    auto& leave = panel.AddComponent<ButtonShortcut>();
    leave.actions = {"LevelSelection.BackToMenu"};
    leave.ownButtonsOnly = true;
}

// A mode's list: a panel with a grid of level buttons (child i starts level i),
// left locked for the controller to open.
void MakeLevelList(Engine& engine, LevelSelection& screen, GameObject& canvas, int mode, const std::string& title,
                   int count, Ref<GameObject>& panelField, Ref<GameObject>& buttonsField) {
    // The mode number goes into both object names, so mode 3 gives "LevelsMode3" for the panel and
    // "LevelsMode3Buttons" for the grid.
    const std::string n = std::to_string(mode);
    GameObject& panel = ui::MakePanel(engine, canvas, "LevelsMode" + n, Layout::Stretch(), kBackground);
    MakeTitle(engine, panel, title, 440.0f);
    const int columns = 10;
    // Rounds up so that a partly filled row still gets its height: 10 levels give 1 row, 11 would
    // give 2, and 30 give 3 rows in a grid 510 high.
    const int rows = (count + columns - 1) / columns;
    GameObject& grid = ui::MakeElement(engine, panel, "LevelsMode" + n + "Buttons",
                                       Layout::Centered({0, 40}, {1700, 170.0f * static_cast<float>(rows)}));
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        // Cells are 170 apart and centred on the grid. Columns run from -765 to 765. With 3 rows
        // the rows lie at 170, 0 and -170; with one row its y is 0. Level index 12 of 30 is row 1,
        // column 2, at (-425, 0).
        const Vec2 at{-765.0f + 170.0f * static_cast<float>(column),
                      85.0f * static_cast<float>(rows - 1) - 170.0f * static_cast<float>(row)};
        // Names and labels count from 1 but SelectLevel gets the index from 0, so the button
        // marked 1 passes 0. Buttons must be created in index order, because a child's position in
        // the grid is also its level.
        Button& button = ui::MakeButton(engine, grid, "Level" + std::to_string(i + 1), Layout::Centered(at, {150, 150}),
                                        std::to_string(i + 1), {Bind(screen, "SelectLevel", i)}, kAccent);
        button.interactable = false;
    }
    MakeBigButton(engine, panel, "Menu", Layout::At({0, 1}, {170, -80}, {260, 100}), "MENU",
                  {Bind(screen, "BackToMenu")}, kPanelLight);
    LeaveByEsc(panel);
    // Hidden only after its children are built. The two references are the controller's own
    // fields, passed in by the caller, and they are what it later finds the list and its grid by.
    panel.SetActive(false);
    panelField = panel;
    buttonsField = grid;
}

// A mode whose level file is broken or empty: its button stays disabled and says
// so, and the controller never sees it, so no progress opens it.
void MarkUnavailable(Engine& engine, Button& button) {
    // Disabling alone would leave the mode's action on the button, so the click list is emptied
    // too. Whatever enables the button later, a tap would then start nothing.
    button.interactable = false;
    button.onClick.clear();
    GameObject& band = ui::MakePanel(engine, button.gameObject(), "Unavailable",
                                     Layout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 46}}, kLock);
    // The band is only a picture and must not take part in hit testing on top of the button.
    band.GetComponent<Image>()->raycastTarget = false;
    ui::MakeText(engine, band, "Text", Layout::Stretch(), "Unavailable", 26, kAccentSoft);
}

// The colouring page a picture button opens, drawn on it as the player left it,
// its number in a corner.
void MakePictureThumbnail(Engine& engine, Button& button, int picture) {
    GameObject& thumb = ui::MakeElement(engine, button.gameObject(), "Thumbnail", Layout::Stretch(5));
    auto& image = thumb.AddComponent<RawImage>();
    // The thumbnail covers the button's face, so it has to let taps through to the button beneath
    // it.
    image.raycastTarget = false;
    drawing::ShowPictureThumbnail(image, picture, engine.prefs());
    // Siblings are drawn in order, and the number was made with the button, before the thumbnail.
    // Moving the thumbnail to the front of the order puts it under the number instead of over it.
    thumb.transform().SetAsFirstSibling();
    if (auto* number = button.gameObject().GetComponentInChildren<Text>()) {
        number->fontSize = 22;
        number->bold = true;
        number->alignment = TextAlign::LowerRight;
        number->color = kBackground;
    }
}

// Fills the panel from top to bottom: mode buttons with their locks, the notice line, time of day
// and music, then racing and the colouring pictures. The catalogue is consulted for the six table
// modes only; the other buttons are made in any case.
void MakeModesPanel(Engine& engine, LevelSelection& screen, GameObject& canvas,
                    const levels::LevelCatalogue& catalogue) {
    GameObject& modes = ui::MakePanel(engine, canvas, "modesPanel", Layout::Stretch(), kBackground);
    screen.modesPanel = modes;
    MakeTitle(engine, modes, "Choose your mode", 440.0f);
    MakeBigButton(engine, modes, "Menu", Layout::At({0, 1}, {170, -80}, {260, 100}), "MENU",
                  {Bind(screen, "BackToMenu")}, kPanelLight);
    LeaveByEsc(modes);

    // One row of the table below. The mode number goes to OnMode and to the catalogue, while
    // lockIndex counts only the lockable modes: Thunderstorm is mode 3 but lock 0. The two must
    // not be mixed up.
    struct ModeButton {
        const char* name;
        const char* label;
        int mode;
        std::string_view filler;  // the store key of the mode's progress bar
        Vec2 at;
        int lockIndex;  // index into Modes/ModesLock, -1 when always open
    };
    const ModeButton buttons[] = {
        // clang-format off
        {"FreeFlight",   "FREE FLIGHT",  1, keys::kFillerFlight,    {-560, 250}, -1},
        {"Career",       "CAREER",       2, keys::kFillerCareer,    {0, 250},    -1},
        {"Thunderstorm", "THUNDERSTORM", 3, keys::kFillerThunder,   {560, 250},  0},
        {"OpenWorld",    "OPEN WORLD",   4, keys::kFillerOpenWorld, {-560, 80},  1},
        {"Space",        "SPACE",        5, keys::kFillerSpace,     {0, 80},     2},
        {"PrivateJet",   "PRIVATE JET",  6, keys::kFillerBillinare, {560, 80},   -1},
        // clang-format on
    };
    // Sized before the loop because the slots are filled by lockIndex and not appended. The
    // table's highest index is 2, so another lockable mode needs a larger size here as well as an
    // entry in kModeUnlocks.
    screen.Modes.resize(3);
    screen.ModesLock.resize(3);
    for (const ModeButton& b : buttons) {
        Button& button = MakeBigButton(engine, modes, b.name, Layout::Centered(b.at, {500, 140}), b.label,
                                       {Bind(screen, "OnMode", b.mode)});
        if (!catalogue.Playable(b.mode)) {
            MarkUnavailable(engine, button);
            // Skips the progress bar and the lock. If the mode is a lockable one, its slots in
            // Modes and ModesLock stay empty, and the other modes keep their indices.
            continue;
        }
        // The mode's progress along the top edge, clear of the lock band below.
        MakeModeFiller(engine, button.gameObject(), b.filler, Layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {-24, 8}},
                       Layout::At({0, 1}, {56, -30}, {90, 34}), 26, kBackground);
        if (b.lockIndex >= 0) {
            const auto i = static_cast<std::size_t>(b.lockIndex);
            // Replaces the table's name, so Thunderstorm becomes "Modes0", paired with its lock
            // "ModesLock0".
            button.gameObject().SetName("Modes" + std::to_string(i));
            button.interactable = false;
            // The lock takes the taps of the whole locked button and says what opens it;
            // it is drawn as a band over the lower part, so the mode's name still reads.
            Button& lockButton =
                ui::MakeButton(engine, button.gameObject(), "ModesLock" + std::to_string(i), Layout::Stretch(), "",
                               {Bind(screen, "ShowModeLock", b.lockIndex)}, Color{0, 0, 0, 0});
            // The lock is a child of the disabled mode button but is a button itself, fully
            // transparent and stretched over its parent. That is how a tap on a locked mode still
            // gets an answer.
            GameObject& lock = lockButton.gameObject();
            const Layout band{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 46}};
            ui::MakePanel(engine, lock, "Band", band, kLock).GetComponent<Image>()->raycastTarget = false;
            ui::MakeText(engine, lock, "Text", band, LevelSelection::kModeUnlocks[i].how, 26, kAccentSoft);
            MakeLockIcon(engine, lock, "Padlock", Layout::At({0, 0}, {30, 23}, {34, 34}), 34, kAccentSoft);
            screen.Modes[i] = button;
            screen.ModesLock[i] = lock;
        }
    }
    // What a tap on a locked mode says, under the title.
    Text& notice =
        ui::MakeText(engine, modes, "lockedModeNotice", Layout::Centered({0, 360}, {1500, 56}), "", 34, kAccentSoft);
    // The notice spans y 332 to 388, just above the first row of modes, whose top edge is at 320.
    // It takes no taps and starts hidden with an empty text.
    notice.raycastTarget = false;
    notice.gameObject().SetActive(false);
    screen.lockedModeNotice = notice;

    // Each group is centred under its label: DAY and NIGHT at -680 and -440 around -560, the three
    // music buttons at 30, 280 and 530 around 280.
    ui::MakeText(engine, modes, "TimeLabel", Layout::Centered({-560, -70}, {500, 60}), "Time of day", 36, kMuted);
    ui::MakeButton(engine, modes, "Day", Layout::Centered({-680, -150}, {230, 90}), "DAY", {Bind(screen, "ifDayMode")},
                   kCool);
    ui::MakeButton(engine, modes, "Night", Layout::Centered({-440, -150}, {230, 90}), "NIGHT",
                   {Bind(screen, "ifNightMode")}, kPanelLight);
    ui::MakeText(engine, modes, "MusicLabel", Layout::Centered({280, -70}, {800, 60}), "Music", 36, kMuted);
    ui::MakeButton(engine, modes, "Classic", Layout::Centered({30, -150}, {240, 90}), "CLASSIC",
                   {Bind(screen, "ClassicBg")}, kPanelLight);
    ui::MakeButton(engine, modes, "Party", Layout::Centered({280, -150}, {240, 90}), "PARTY", {Bind(screen, "PartyBg")},
                   kPanelLight);
    ui::MakeButton(engine, modes, "Favourite", Layout::Centered({530, -150}, {240, 90}), "PILOT'S PICK",
                   {Bind(screen, "favouriteBg")}, kPanelLight);

    MakeBigButton(engine, modes, "Racing", Layout::Centered({-560, -300}, {500, 120}), "CAR RACING",
                  {Bind(screen, "onHWRMode")}, kCool);
    ui::MakeText(engine, modes, "ColouringLabel", Layout::Centered({280, -270}, {900, 50}), "Colouring pictures", 32,
                 kMuted);
    // Two rows of seven, again centred on 280: picture 1 is at (-50, -340), picture 8 starts the
    // second row at (-50, -440) and picture 14 ends it at (610, -440). Each number has its own
    // controller method, "plan1" to "plan14", while the thumbnail counts from 0.
    for (int k = 1; k <= 14; ++k) {
        const int column = (k - 1) % 7;
        const int row = (k - 1) / 7;
        Button& picture = ui::MakeButton(
            engine, modes, "plan" + std::to_string(k),
            Layout::Centered({-50.0f + 110.0f * static_cast<float>(column), -340.0f - 100.0f * static_cast<float>(row)},
                             {100, 90}),
            std::to_string(k), {Bind(screen, "plan" + std::to_string(k))}, kPanelLight);
        MakePictureThumbnail(engine, picture, k - 1);
    }
}

}  // namespace

void BuildLevelSelectionScene(Engine& engine) {
    BuildInternetCheck(engine);
    GameObject& canvas = ui::MakeCanvas(engine, "LevelSelection");
    auto& click = canvas.AddComponent<AudioSource>();
    click.clip = std::string(clips::kClick);
    click.playOnAwake = false;
    auto& screen = canvas.AddComponent<LevelSelection>();
    canvas.AddComponent<OnEnableMode>();

    // Problems are logged and building goes on with the catalogue as it came back. A mode that it
    // doesn't call playable is marked on the modes panel; its list is still made.
    levels::CatalogueLoad levels = levels::LoadLevelCatalogue();
    content::LogProblems(engine.log(), levels.error);
    MakeModesPanel(engine, screen, canvas, levels.catalogue);
    MakeLevelList(engine, screen, canvas, 1, "Free flight and landing", 10, screen.LevelsMode1,
                  screen.LevelsMode1Buttons);
    MakeLevelList(engine, screen, canvas, 2, "Career", 30, screen.LevelsMode2, screen.LevelsMode2Buttons);
    MakeLevelList(engine, screen, canvas, 3, "Thunderstorm", 10, screen.LevelsMode3, screen.LevelsMode3Buttons);
    MakeLevelList(engine, screen, canvas, 4, "Open world", 30, screen.LevelsMode4, screen.LevelsMode4Buttons);
    MakeLevelList(engine, screen, canvas, 5, "Space", 10, screen.LevelsMode5, screen.LevelsMode5Buttons);

    // The field is filled by the MakeLevelList call for mode 2, so this has to come after it.
    GameObject& careerList = *screen.LevelsMode2;
    Button& unlockAll = MakeBigButton(engine, careerList, "LevelsMode2unlock",
                                      Layout::At({1, 1}, {-300, -80}, {500, 100}), "UNLOCK ALL", {}, kAccentSoft);
    // Assigning replaces the whole click list, so this is the button's one action.
    unlockAll.onClick = {Bind(screen, "unlockAllMod", 0)};
    screen.LevelsMode2unlock = unlockAll.gameObject();

    screen.loadingDialogue = MakeLoadingDialogue(engine, canvas, "loadingDialogue", 2);
}

}  // namespace sky
