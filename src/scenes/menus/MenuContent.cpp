/*
 * Turns the menus' content files into plain values for the scenes that build the screens. Each
 * loader gives ReadMenuFile a function that walks the file's root node and fills the result, while
 * Fail calls pile up in the reader and come back together as the `error` text. Reading often goes
 * on past a mistake, so a result with an error can still hold entries, and the caller decides what
 * to do with them. The challenge list differs: one mistake empties it. Links pass through Address
 * and colours through ParseHexColor before they are stored.
 */
#include "scenes/menus/MenuContent.h"

#include <cstdint>

#include "engine/device/Device.h"
#include "kits/aircraft/AircraftShapes.h"
#include "scenes/content/ContentFile.h"

namespace sky::content {

namespace {

// Addresses are handed to the platform's opener: only web and store addresses pass.
std::string Address(const Reader::Node& node, std::string_view key) {
    // An absent key gives an empty string and no mistake here, so a caller that needs the link
    // must report its absence itself, as LoadHouseAds and LoadCrossPromotion do with Has.
    std::string text = node.String(key, std::string());
    if (!text.empty() && !Device::IsOpenableAddress(text)) {
        node.Fail(key, "not an http, https or store address");
        return {};
    }
    return text;
}

// The numbers of the showrooms and the challenge list, and what they may be.
// clang-format off
constexpr FieldRange kShowroomRanges[] = {
    {"price", 0.0, 1e9, "hours a purchase costs"},
};
constexpr FieldRange kChallengeRanges[] = {
    {"number", 1.0, 99.0, "the n of a \"Mission{n}Done\" key; the list shows 1..99"},
};
// clang-format on

}  // namespace

std::filesystem::path MenusDir() { return ContentRoot() / "menus"; }

// Leaves `out` untouched when it returns false, so a caller sets a fallback colour first and keeps
// it after a bad text. The showroom planes rely on this for their white default.
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // Eight digits at the longest fill the 32 bits exactly, so moving up by one digit cannot
        // push any out.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // Color::Hex takes alpha in the lowest byte, so a six-digit colour gets full alpha: #F08A24
    // becomes 0xF08A24FF.
    if (text.size() == 7) value = (value << 8) | 0xFF;
    out = Color::Hex(value);
    return true;
}

MenuLoad<ShowroomContent> LoadShowroom(const std::filesystem::path& file) {
    return ReadMenuFile<ShowroomContent>(file, [](Reader::Node root, ShowroomContent& showroom) {
        root.CheckRangesEverywhere(kShowroomRanges);
        Reader::Node planes = root["planes"];
        if (!planes.IsArray() || planes.size() == 0) {
            // No return here: the plans below are still read, so one load reports the mistakes of
            // both lists.
            root.Fail("planes", "expected a list of planes");
        } else {
            for (std::size_t i = 0; i < planes.size(); ++i) {
                Reader::Node plane = planes[i];
                ShowroomEntry entry;
                entry.name = plane.String("name");
                entry.shape = plane.String("shape");
                // A plane with a mistake is still added below, which keeps each entry at its place
                // in the file's list.
                if (!aircraft::FindAircraftShape(entry.shape)) {
                    plane.Fail("shape", "no aircraft model named \"" + entry.shape + "\"");
                }
                const std::string color = plane.String("color", std::string("#FFFFFF"));
                if (!ParseHexColor(color, entry.color)) plane.Fail("color", "expected #RRGGBB, got " + color);
                entry.price = plane.Int("price");
                if (entry.price < 0) plane.Fail("price", "must not be negative");
                entry.unlock = plane.String("unlock", std::string());
                showroom.planes.push_back(std::move(entry));
            }
        }
        Reader::Node plans = root["plans"];
        // An empty list is accepted here, unlike for planes: it means no plan prices.
        if (!plans.IsArray()) {
            root.Fail("plans", "expected a list of prices");
            return;
        }
        for (std::size_t i = 0; i < plans.size(); ++i) {
            const int price = plans[i].Int("price");
            if (price < 0) plans[i].Fail("price", "must not be negative");
            showroom.plans.push_back(price);
        }
    });
}

MenuLoad<std::vector<std::string>> LoadAvatars(const std::filesystem::path& file) {
    return ReadMenuFile<std::vector<std::string>>(file, [](Reader::Node root, std::vector<std::string>& avatars) {
        avatars = root.Strings("avatars");
        if (avatars.empty()) root.Fail("avatars", "expected at least one picture");
    });
}

MenuLoad<std::vector<ChallengeEntry>> LoadChallenges(const std::filesystem::path& file) {
    auto load =
        ReadMenuFile<std::vector<ChallengeEntry>>(file, [](Reader::Node root, std::vector<ChallengeEntry>& rows) {
            root.CheckRangesEverywhere(kChallengeRanges);
            Reader::Node list = root["challenges"];
            if (!list.IsArray() || list.size() == 0) {
                root.Fail("challenges", "expected a list of challenges");
                return;
            }
            for (std::size_t i = 0; i < list.size(); ++i) {
                ChallengeEntry row{list[i].Int("number"), list[i].String("text")};
                // Compares with the rows already kept, so the later of two equal numbers is the
                // one reported: 3, 5, 3 marks the third row.
                for (const ChallengeEntry& before : rows) {
                    if (before.number == row.number) list[i].Fail("number", "already has a row");
                }
                if (row.text.empty()) list[i].Fail("text", "says nothing");
                rows.push_back(std::move(row));
            }
        });
    // A list with a mistake is refused whole: its numbers index the panel's rows.
    if (!load.ok()) load.value.clear();
    return load;
}

MenuLoad<std::vector<Ad>> LoadHouseAds(const std::filesystem::path& file) {
    return ReadMenuFile<std::vector<Ad>>(file, [](Reader::Node root, std::vector<Ad>& ads) {
        Reader::Node list = root["ads"];
        if (!list.IsArray() || list.size() == 0) {
            root.Fail("ads", "expected a list of advertisements");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            Reader::Node ad = list[i];
            Ad entry{ad.String("sprite"), Address(ad, "link"), ad.String("title", std::string()),
                     ad.String("tagline", std::string())};
            // An advertisement without a usable link is left out while the others still load, so
            // positions in `ads` may differ from those in the file.
            if (entry.adLink.empty()) {
                if (ad.Has("link")) continue;  // refused above
                ad.Fail("link", "missing");
                continue;
            }
            ads.push_back(std::move(entry));
        }
    });
}

MenuLoad<std::vector<std::string>> LoadCrossPromotion(const std::filesystem::path& file) {
    return ReadMenuFile<std::vector<std::string>>(file, [](Reader::Node root, std::vector<std::string>& links) {
        Reader::Node list = root["crossPromotion"];
        if (!list.IsArray() || list.size() != 2) {
            root.Fail("crossPromotion", "expected the two store addresses of the main menu's buttons");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string link = Address(list[i], "link");
            if (link.empty() && !list[i].Has("link")) list[i].Fail("link", "missing");
            // Added even when empty, so the two buttons keep their places: if the first address is
            // refused, the second is still at index 1.
            links.push_back(std::move(link));
        }
    });
}

MenuLoad<Addresses> LoadAddresses(const std::filesystem::path& file) {
    return ReadMenuFile<Addresses>(file, [](Reader::Node root, Addresses& addresses) {
        // None of the three is required: a missing or refused address ends up as an empty string,
        // and only a refused one adds a mistake.
        addresses.moreGames = Address(root, "moreGames");
        addresses.rateUs = Address(root, "rateUs");
        addresses.website = Address(root, "website");
    });
}

}  // namespace sky::content
