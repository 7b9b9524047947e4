#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

// Pictures of the hangar screens drawn from the UI's own shapes (circles, rounded
// and turned rectangles), none of them taking clicks.
namespace sky::menus_ui {

// The badge of combat rank 0..6: chevrons, then stars, then a crowned star.
GameObject& MakeRankBadge(Engine& engine, GameObject& parent, std::string name, const Layout& layout, float size,
                          int rank);
// A padlock of height `size` centred at `at` in its parent, or laid out by `layout`
// (a square of side `size`). Every lock of the menus is this one.
GameObject& MakeLockIcon(Engine& engine, GameObject& parent, std::string name, Vec2 at, float size, Color color);
GameObject& MakeLockIcon(Engine& engine, GameObject& parent, std::string name, const Layout& layout, float size,
                         Color color);
// The line under a showroom's plan buttons that says what a plan is and what it costs.
Text& MakePlanCaption(Engine& engine, GameObject& canvas, Vec2 at);
// The lock in the top right corner of a showroom's plan button `index`
// ("planNumLock<index>"): a gold padlock on a dark chip.
GameObject& MakePlanLock(Engine& engine, Button& plan, std::size_t index);
// A gold coin.
GameObject& MakeCoinIcon(Engine& engine, GameObject& parent, std::string name, Vec2 at, float size);
// A small film camera: the rewarded-video sign.
GameObject& MakeVideoIcon(Engine& engine, GameObject& parent, std::string name, Vec2 at, float size);
// A talent's emblem by its icon name (crosshair, shield, flame, wings, bolt, eye);
// `ground` is the colour it lies on.
GameObject& MakeTalentEmblem(Engine& engine, GameObject& parent, const std::string& icon, Vec2 at, float size,
                             Color color, Color ground);
// Confetti strewn over a rectangle of `size`, hidden.
GameObject& MakeConfetti(Engine& engine, GameObject& parent, std::string name, Vec2 size, int pieces);

}  // namespace sky::menus_ui
