#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "game/core/Ad.h"
#include "scenes/content/ContentFile.h"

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

// Loads one menu file: `fill(root, value)` reads it through the content reader, and
// every mistake it reports lands in `error`.
template <class T, class Fill>
MenuLoad<T> ReadMenuFile(const std::filesystem::path& file, Fill fill) {
    MenuLoad<T> out;
    ContentLoad loaded = ContentFile::Load(file);
    if (!loaded.file) {
        out.error = loaded.error;
        return out;
    }
    Reader reader(*loaded.file);
    fill(reader.Root(), out.value);
    if (!reader.ok()) out.error = reader.Report();
    return out;
}

// One row of the challenge list: its number (the n of "Mission{n}Done") and what it asks.
struct ChallengeEntry {
    int number = 0;
    std::string text;
};

std::filesystem::path MenusDir();

MenuLoad<ShowroomContent> LoadShowroom(const std::filesystem::path& file);
MenuLoad<std::vector<std::string>> LoadAvatars(const std::filesystem::path& file);
MenuLoad<std::vector<Ad>> LoadHouseAds(const std::filesystem::path& file);
// The store pages of the main menu's two cross-promotion buttons ("crossPromotion" of house_ads.json).
MenuLoad<std::vector<std::string>> LoadCrossPromotion(const std::filesystem::path& file);
MenuLoad<Addresses> LoadAddresses(const std::filesystem::path& file);
// The challenge rows in the order shown; numbers from 1, each once.
MenuLoad<std::vector<ChallengeEntry>> LoadChallenges(const std::filesystem::path& file);

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(const std::string& text, Color& out);

}  // namespace sky::content
