#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "scenes/menus/MenuContent.h"

// The hangar's data in content/menus/: the guns of the showroom aircraft with their
// power prices, models and skins (weapons.json), and the talents (talents.json).
namespace sky::content {

struct GunModelDef {
    int barrels = 1;        // 1..3, side by side
    float length = 2.0f;    // metres, barrel tip to receiver back
    float calibre = 0.08f;  // barrel radius
};

struct GunEntry {
    std::string name;
    std::array<float, 4> bars{};                 // bar bases: accuracy, damage, range, magazine
    std::array<std::array<int, 4>, 4> prices{};  // [power][level 0..3]
    GunModelDef model;
};

// A skin's look: the colour and procedural pattern the gun's renderers take.
struct SkinEntry {
    std::string name;
    int price = 0;  // 0: free
    Color color = kWhite;
    std::string pattern;  // "", "sand", "grass", "checker", "water"
    float scale = 1.0f;   // pattern repeats
};

struct WeaponsContent {
    std::vector<int> watchVidMax;  // videos per level 0..3
    std::vector<SkinEntry> skins;  // every gun's skins, in order
    std::vector<GunEntry> guns;    // by aircraft number
};

struct TalentLevelEntry {
    int level = 0;
    int power = 0;   // percent
    int combat = 0;  // combat value gained by reaching this level
};

struct TalentEntry {
    std::string name;
    std::string icon;                      // the picture drawn on its button
    std::vector<TalentLevelEntry> levels;  // levels 0..5
};

struct TalentsContent {
    std::vector<int> prices;
    std::vector<TalentEntry> talents;
};

MenuLoad<WeaponsContent> LoadWeapons(const std::filesystem::path& file);
MenuLoad<TalentsContent> LoadTalents(const std::filesystem::path& file);

}  // namespace sky::content
