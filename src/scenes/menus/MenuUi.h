#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "engine/ui/UiBuilder.h"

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

// A big warm button with its label.
Button& MakeBigButton(Engine& engine, GameObject& parent, std::string name, const Layout& layout, std::string label,
                      std::vector<ActionBinding> onClick, Color color = kAccent);
// A title line at the top of a panel.
Text& MakeTitle(Engine& engine, GameObject& parent, std::string text, float y = 420.0f);
// A 3D backdrop for showrooms: camera, sun and sky.
void MakeShowroomStage(Engine& engine);

// Logs a content mistake for the developer; the scene goes on with what was read.
void ReportContent(Engine& engine, const std::string& error);

}  // namespace sky::menus_ui
