#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "game/core/Ad.h"

// The menus' data in content/menus/: showrooms, avatars, house advertisements and
// the store and web addresses.
namespace sky::content {

struct ShowroomEntry {
    std::string name;
    std::string shape;  // aircraft model
    Color color = kWhite;
    int price = 0;
    std::string unlock;  // what the locked plane asks of the player
};

struct ShowroomContent {
    std::vector<ShowroomEntry> planes;
    std::vector<int> plans;  // prices of the plan buttons
};

struct Addresses {
    std::string moreGames;
    std::string rateUs;
    std::string website;
};

// What was read; `error` lists every mistake ("file:line: field: problem"), empty when clean.
template <class T>
struct [[nodiscard]] MenuLoad {
    T value;
    std::string error;
    bool ok() const { return error.empty(); }
};

std::filesystem::path MenusDir();

MenuLoad<ShowroomContent> LoadShowroom(const std::filesystem::path& file);
MenuLoad<std::vector<std::string>> LoadAvatars(const std::filesystem::path& file);
MenuLoad<std::vector<Ad>> LoadHouseAds(const std::filesystem::path& file);
// The store pages of the main menu's two cross-promotion buttons ("crossPromotion" of house_ads.json).
MenuLoad<std::vector<std::string>> LoadCrossPromotion(const std::filesystem::path& file);
MenuLoad<Addresses> LoadAddresses(const std::filesystem::path& file);

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(const std::string& text, Color& out);

}  // namespace sky::content
