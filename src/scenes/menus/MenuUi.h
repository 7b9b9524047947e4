#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "engine/ui/UiBuilder.h"
#include "game/level/LevelFiller.h"
#include "scenes/menus/HangarPictures.h"
#include "scenes/menus/MenuContent.h"

// Looks and pieces the menu scenes share.
namespace sky::menus_ui {

inline constexpr Color kBackground = Color::Hex(0x17212FFF);
inline constexpr Color kPanel = Color::Hex(0x223146FF);
inline constexpr Color kPanelLight = Color::Hex(0x2E4260FF);
inline constexpr Color kAccent = Color::Hex(0xF08A24FF);
inline constexpr Color kAccentSoft = Color::Hex(0xE8B04AFF);
inline constexpr Color kCool = Color::Hex(0x3C7DD9FF);
inline constexpr Color kMuted = Color::Hex(0xA9B6C8FF);
inline constexpr Color kLock = Color::Hex(0x0B0F16C8);
inline constexpr Color kDanger = Color::Hex(0xC0392BFF);

// The game's one network watch with its no-internet panel; a copy in a later scene
// removes itself, so every scene builds one and the first stays.
GameObject& BuildInternetCheck(Engine& engine);

// A full-screen loading dialogue with `adButtons` house-advertisement buttons,
// hidden until shown; each showing asks for an interstitial.
GameObject& MakeLoadingDialogue(Engine& engine, GameObject& parent, std::string name, int adButtons);

// A mode's progress bar read from the store key `key` (a LevelFiller): a track with
// its fill at `bar` and the percentage at `percent`, both under `parent`; neither
// takes clicks, so a bar on a button leaves the button tappable.
LevelFiller& MakeModeFiller(Engine& engine, GameObject& parent, std::string_view key, const Layout& bar,
                            const Layout& percent, int fontSize = 26, Color textColor = kAccentSoft);

// A big warm button with its label.
Button& MakeBigButton(Engine& engine, GameObject& parent, std::string name, const Layout& layout, std::string label,
                      std::vector<ActionBinding> onClick, Color color = kAccent);
// A title line at the top of a panel.
Text& MakeTitle(Engine& engine, GameObject& parent, std::string text, float y = 420.0f);
// A showroom's plane models under one "Planes" object (returned), the first one
// showing; each carries its price and unlock line and is added to planes in order.
GameObject& MakeShowroomModels(Engine& engine, const std::vector<content::ShowroomEntry>& entries,
                               std::vector<Ref<GameObject>>& planes);
// A 3D backdrop for showrooms: camera, sun and sky.
void MakeShowroomStage(Engine& engine);

// A showroom's lock, unlock line, price line and its BUY and SELECT buttons, wired to
// the fields of the same names on `screen` (both showrooms name them alike);
// buyAction is the screen's own buy action.
template <class Showroom>
void MakePlaneControls(Engine& engine, GameObject& canvas, Showroom& screen, const char* buyAction) {
    GameObject& lock = MakeLockIcon(engine, canvas, "LockedImg", Vec2{0, 200}, 160, kMuted);
    lock.SetActive(false);
    screen.LockedImg = lock;
    Text& unlock = ui::MakeText(engine, canvas, "unlockText", Layout::Centered({0, -150}, {1300, 70}), "", 36);
    unlock.gameObject().SetActive(false);
    screen.unlockText = unlock;
    screen.price = ui::MakeText(engine, canvas, "price", Layout::Centered({0, -215}, {700, 60}), "", 40, kAccentSoft);
    Button& buy = MakeBigButton(engine, canvas, "buyButton", Layout::Centered({-300, -320}, {420, 120}), "BUY",
                                {Bind(screen, buyAction)});
    buy.gameObject().SetActive(false);
    screen.buyButton = buy;
    screen.PlanePrice = ui::MakeText(engine, buy.gameObject(), "PlanePrice",
                                     Layout::At({0.5f, 1.0f}, {0, 30}, {420, 50}), "", 30, kAccentSoft);
    screen.selectBtn = MakeBigButton(engine, canvas, "selectBtn", Layout::Centered({300, -320}, {420, 120}), "SELECT",
                                     {Bind(screen, "SelectPlane")}, kCool);
}

// Logs a content mistake for the developer; the scene goes on with what was read.
void ReportContent(Engine& engine, const std::string& error);

}  // namespace sky::menus_ui
