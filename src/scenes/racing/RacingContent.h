#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The racing menu's prices in content/racing/shop.json: one per race mode and one
// per environment, in the kit's order; a price of 0 is owned from the start.
namespace sky::content {

struct RacingShopContent {
    std::vector<int> modePrices;
    std::vector<int> environmentPrices;
};

struct [[nodiscard]] RacingShopLoad {
    RacingShopContent value;
    std::string error;  // "file:line: field: problem" per mistake
    bool ok() const { return error.empty(); }
};

std::filesystem::path RacingShopFile();
// A missing or broken price reads as 0 where it cannot be read, so the menu stays usable.
RacingShopLoad LoadRacingShop(const std::filesystem::path& file);

}  // namespace sky::content
