/*
 * Builds the colouring game: one hidden page per picture, a menu button and a cursor.
 * BuildDrawingGameScene puts the page handler on the canvas and collects the pages from MakePage,
 * which joins a ColouringBoard to its image, click handler, sound and undo button. MakePalette
 * then gives that board its swatches and selection frame. Index order links the parts: the place
 * of a page is its picture number, and the place of a swatch is its colour number.
 */
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardClips.h"
#include "engine/core/Engine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ButtonShortcut.h"
#include "game/flight/planehandlerscript.h"
#include "kits/drawing/AircraftPictures.h"
#include "kits/drawing/ColouringBoard.h"
#include "kits/drawing/PadCursor.h"
#include "kits/drawing/Palette.h"
#include "scenes/SceneBuilders.h"
#include "scenes/menus/MenuUi.h"

namespace sky {

using namespace menus_ui;

namespace {

// Offset from the middle of the canvas. Paper, board and cursor all start from it, so moving the
// page moves them together.
constexpr Vec2 kBoardAt{-250, -40};
constexpr Vec2 kBoardSize{1104, 828};  // the page's 4:3
constexpr Color kPaper = Color::Hex(0xF7F1E3FF);

// Perceived brightness, 0 to 1 for channels in that range: pure yellow gives 0.89, pure blue 0.11.
float Luma(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Fills two columns row by row: 0 is at (560, 330), 1 at (740, 330), 2 at (560, 212) and 5 at
// (740, 94).
Vec2 SwatchAt(int i) {
    return {560.0f + 180.0f * static_cast<float>(i % 2), 330.0f - 118.0f * static_cast<float>(i / 2)};
}

// The palette beside the page: a named swatch per colour and a gold frame behind
// the chosen one.
void MakePalette(Engine& engine, GameObject& page, ColouringBoard& board) {
    // At 176 x 112 around swatches of 156 x 92, the frame shows a rim of 10 on each side. It
    // starts on colour 0.
    GameObject& frame =
        ui::MakePanel(engine, page, "selection", Layout::Centered(SwatchAt(0), {176, 112}), kAccentSoft);
    // Keeps the frame from catching clicks meant for the swatches.
    frame.GetComponent<Image>()->raycastTarget = false;
    board.selection = frame;
    for (int i = 0; i < drawing::kPaletteSize; ++i) {
        const drawing::PaletteColour& c = drawing::kPalette[i];
        Button& swatch =
            ui::MakeButton(engine, page, "swatches" + std::to_string(i), Layout::Centered(SwatchAt(i), {156, 92}),
                           std::string(c.name), {Bind(board, "SelectColour", i)}, c.color);
        if (auto* label = swatch.gameObject().GetComponentInChildren<Text>()) {
            label->fontSize = 30;
            label->bold = true;
            // Dark ink on bright swatches, white on the rest, so the name stays readable: yellow
            // at 0.89 gets ink, blue at 0.11 gets white.
            label->color = Luma(c.color) > 0.55f ? drawing::kInk : kWhite;
        }
        // Added in palette order, so a swatch's index equals the number its button passes to
        // SelectColour.
        board.swatches.push_back(swatch.gameObject());
    }
}

// One page of the book, hidden until the handler shows the chosen one.
GameObject& MakePage(Engine& engine, GameObject& canvas, int picture) {
    GameObject& page = ui::MakeElement(engine, canvas, "planeImage" + std::to_string(picture), Layout::Stretch());
    MakeTitle(engine, page, "Colour the " + drawing::AircraftPicture(picture).name, 470.0f);
    // The paper is 36 larger than the board both ways, a margin of 18 on each side.
    ui::MakePanel(engine, page, "Paper", Layout::Centered(kBoardAt, kBoardSize + Vec2(36.0f)), kPaper);
    GameObject& boardObject = ui::MakeElement(engine, page, "Board", Layout::Centered(kBoardAt, kBoardSize));
    boardObject.AddComponent<RawImage>();
    auto& board = boardObject.AddComponent<ColouringBoard>();
    board.picture = picture;
    boardObject.AddComponent<Button>().onClick = {Bind(board, "OnPointerClick")};
    auto& sound = boardObject.AddComponent<AudioSource>();
    sound.clip = std::string(clips::kFill);
    sound.playOnAwake = false;
    MakePalette(engine, page, board);
    MakeBigButton(engine, page, "Undo", Layout::Centered({650, -400}, {356, 100}), "UNDO", {Bind(board, "Undo")},
                  kCool);
    page.SetActive(false);
    return page;
}

void MakeCursor(Engine& engine, GameObject& canvas) {
    // The cursor is anchored at the bottom left corner while kBoardAt counts from the centre.
    // Adding 960 and 540 converts it on a 1920 x 1080 canvas: (710, 500), the middle of the board.
    GameObject& cursor = ui::MakeElement(engine, canvas, "PadCursor",
                                         Layout::At({0, 0}, {960.0f + kBoardAt.x, 540.0f + kBoardAt.y}, {64, 64}));
    GameObject& visual = ui::MakeElement(engine, cursor, "visual", Layout::Stretch());
    // Both images ignore raycasts, or the cursor would cover the very spot it points at.
    ui::MakeImage(engine, visual, "Ring", Layout::Stretch(), "circle", drawing::kInk).raycastTarget = false;
    ui::MakeImage(engine, visual, "Dot", Layout::Stretch(14), "circle", kAccentSoft).raycastTarget = false;
    // The visual is a child, so it can be hidden while the object that carries PadCursor stays
    // active.
    cursor.AddComponent<PadCursor>().visual = visual;
}

}  // namespace

void BuildDrawingGameScene(Engine& engine) {
    BuildInternetCheck(engine);
    GameObject& canvas = ui::MakeCanvas(engine, "DrawingGame");
    ui::MakePanel(engine, canvas, "Background", Layout::Stretch(), kBackground);
    auto& handler = canvas.AddComponent<planehandlerscript>();
    // Pages are added in picture order; changing that order would make an index in planeImage show
    // another picture.
    for (int p = 0; p < drawing::kPictureCount; ++p) handler.planeImage.push_back(MakePage(engine, canvas, p));
    MakeBigButton(engine, canvas, "Menu", Layout::At({0, 1}, {170, -80}, {260, 100}), "MENU",
                  {Bind(handler, "GoMainMenu")}, kPanelLight);
    // Names the same method as the Menu button, as component and method in one string, so a rename
    // has to be made in both places.
    canvas.AddComponent<ButtonShortcut>().actions = {"planehandlerscript.GoMainMenu"};
    MakeCursor(engine, canvas);
}

}  // namespace sky
