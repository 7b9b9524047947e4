/*
 * Reads the racing shop's prices from JSON into two lists of fixed length. LoadRacingShop fills
 * both with zeros first, so they have the right size even if the file cannot be loaded. Mistakes
 * found later are gathered by the reader and returned as one report beside the values that could
 * be read.
 */
#include "scenes/racing/RacingContent.h"

#include "kits/racing/RaceRules.h"
#include "scenes/content/ContentFile.h"

namespace sky::content {

namespace {

// The numbers of the racing shop, and what they may be.
constexpr FieldRange kShopRanges[] = {
    {"price", 0.0, 1e9, "hours a purchase costs"},
};

std::vector<int> Prices(Reader::Node root, std::string_view key, int count) {
    std::vector<int> prices(static_cast<std::size_t>(count), 0);
    Reader::Node list = root[key];
    // Prices belong to modes and environments by position, so a list of the wrong length is
    // rejected whole and yields zeros.
    if (!list.IsArray() || list.size() != static_cast<std::size_t>(count)) {
        root.Fail(key, "expected a list of " + std::to_string(count) + " prices");
        return prices;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int price = list[i].Int("price", 0);
        if (price < 0) {
            list[i].Fail("price", "must not be negative");
            // One bad price keeps its 0 and the rest are still read: 5, -1, 7 gives 5, 0, 7.
            continue;
        }
        prices[i] = price;
    }
    return prices;
}

}  // namespace

std::filesystem::path RacingShopFile() { return ContentRoot() / "racing" / "shop.json"; }

RacingShopLoad LoadRacingShop(const std::filesystem::path& file) {
    RacingShopLoad out;
    out.value.modePrices.assign(racing::kModeCount, 0);
    out.value.environmentPrices.assign(racing::kEnvironmentCount, 0);
    ContentLoad loaded = ContentFile::Load(file);
    if (!loaded.file) {
        out.error = loaded.error;
        return out;
    }
    Reader reader(*loaded.file);
    reader.Root().CheckRangesEverywhere(kShopRanges);
    out.value.modePrices = Prices(reader.Root(), "modes", racing::kModeCount);
    out.value.environmentPrices = Prices(reader.Root(), "environments", racing::kEnvironmentCount);
    if (!reader.ok()) out.error = reader.Report();
    return out;
}

}  // namespace sky::content
