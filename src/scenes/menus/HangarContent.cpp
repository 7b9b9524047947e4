/*
 * Reads weapons.json and talents.json into the structs the hangar uses, reporting each bad value
 * at the node it came from. LoadWeapons and LoadTalents each pass ReadMenuFile a callback that
 * first runs a table of numeric ranges over the whole document, then reads field by field with
 * checks a range cannot express, such as list lengths, colours and pattern names. Guns, skins and
 * talents keep their file order, and guns are looked up by that position, so reordering the file
 * changes which aircraft gets which gun.
 */
#include "scenes/menus/HangarContent.h"

#include <algorithm>

#include "game/progression/WeaponsPowerUpgrade.h"
#include "scenes/content/ContentFile.h"

namespace sky::content {
namespace {

// The numbers of weapons.json and talents.json, and what they may be.
// clang-format off
constexpr FieldRange kWeaponsRanges[] = {
    {"price",       0.0,  1e9,   "hours a purchase costs"},
    {"acc",         0.0,  1e9,   "hours a level costs"},
    {"damage",      0.0,  1e9,   "hours a level costs"},
    {"range",       0.0,  1e9,   "hours a level costs"},
    {"magzine",     0.0,  1e9,   "hours a level costs"},
    {"scale",       0.01, 100.0, "times the pattern's size"},
    {"bars",        0.0,  1.0,   "the bar's share"},
    {"barrels",     1.0,  3.0,   "barrels the model has"},
    {"length",      0.2,  10.0,  "metres"},
    {"calibre",     0.01, 0.5,   "metres"},
    {"watchVidMax", 1.0,  100.0, "videos a level takes"},
};
// Here \"prices\" is a plain list of numbers and so has a range. In the weapons file it is an
// object, and the ranges there are given for the four lists inside it.
constexpr FieldRange kTalentsRanges[] = {
    {"prices", 0.0, 1e9, "hours an upgrade costs"},
    {"level",  0.0, 99.0, "a talent's level"},
    {"power",  0.0, 1e4, "per cent"},
    {"combat", 0.0, 1e6, "combat value an upgrade adds"},
};
// clang-format on

// The procedural patterns the renderer draws on a surface; "" is plain colour.
constexpr const char* kPatterns[] = {"", "sand", "grass", "checker", "water"};
// Keys of the price lists in power order, the same order as the bars: accuracy, damage, range,
// magazine. The position is the first index into GunEntry::prices, and the spelling, \"magzine\"
// included, has to match the data file.
constexpr const char* kPowerNames[] = {"acc", "damage", "range", "magzine"};
// The message in ReadSkins spells this number out as a word, so change both together.
constexpr int kMinSkins = 4;

// Appends the skins to `out` in file order. Pattern and scale are optional and default to plain
// colour and 1; name, price and colour are read without a default.
void ReadSkins(const Reader::Node& root, std::vector<SkinEntry>& out) {
    const Reader::Node skins = root["skins"];
    if (skins.size() < static_cast<std::size_t>(kMinSkins)) root.Fail("skins", "expected at least four skins");
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const Reader::Node s = skins[i];
        // White only holds the colour's place until ParseHexColor writes the real one into the
        // entry.
        SkinEntry e{s.String("name"), s.Int("price"), kWhite, s.String("pattern", std::string()),
                    s.Float("scale", 1.0f)};
        const std::string color = s.String("color");
        if (!ParseHexColor(color, e.color)) s.Fail("color", "expected #RRGGBB, got " + color);
        if (e.price < 0) s.Fail("price", "must not be negative");
        // The search compares text, not pointers, because the value looked for is a std::string.
        if (std::find(std::begin(kPatterns), std::end(kPatterns), e.pattern) == std::end(kPatterns))
            s.Fail("pattern", "unknown pattern '" + e.pattern + "' (sand, grass, checker, water or empty)");
        if (!(e.scale > 0.0f)) s.Fail("scale", "must be above 0");
        // The move comes last, since the checks above still read the entry.
        out.push_back(std::move(e));
    }
}

// Builds one gun from its node. Slots that no value reaches keep the zeros from GunEntry's
// initialisers.
GunEntry ReadGun(const Reader::Node& g) {
    GunEntry gun;
    gun.name = g.String("name");
    const std::vector<float> bars = g.Floats("bars");
    if (bars.size() != 4) g.Fail("bars", "expected four bar bases (accuracy, damage, range, magazine)");
    // Bounded by the list and by the four slots, so a list of the wrong length cannot write past
    // the array even if reading goes on after Fail.
    for (std::size_t k = 0; k < bars.size() && k < 4; ++k) {
        if (bars[k] < 0.0f || bars[k] > 1.0f) g["bars"][k].Fail("", "must be 0..1");
        gun.bars[k] = bars[k];
    }
    const Reader::Node prices = g["prices"];
    if (!prices.IsObject()) g.Fail("prices", "expected the four price lists");
    // A node that is not an object is not searched for keys, so one wrong \"prices\" does not add
    // a message per power. kGunPowers must not exceed 4, the size of both kPowerNames and
    // GunEntry::prices.
    for (int k = 0; k < kGunPowers && prices.IsObject(); ++k) {
        const std::vector<int> list = prices.Ints(kPowerNames[k]);
        // The length is judged only when the key exists, so an absent list is not also reported as
        // too short.
        if (list.size() != 4 && prices.Has(kPowerNames[k]))
            prices.Fail(kPowerNames[k], "expected four prices, one per level 1..4");
        for (std::size_t l = 0; l < list.size() && l < 4; ++l) {
            if (list[l] < 0) prices[kPowerNames[k]][l].Fail("", "must not be negative");
            // Slot l holds the price of level l + 1: the third number under \"damage\" lands in
            // prices[1][2] and pays for level 3.
            gun.prices[static_cast<std::size_t>(k)][l] = list[l];
        }
    }
    const Reader::Node model = g["model"];
    gun.model = GunModelDef{model.Int("barrels"), model.Float("length"), model.Float("calibre")};
    if (gun.model.barrels < 1 || gun.model.barrels > 3) model.Fail("barrels", "must be 1..3");
    // Written as a negated \"inside\" test, so a value that is not a number fails too; testing for
    // \"below or above\" would let it through.
    if (!(gun.model.length > 0.2f && gun.model.length < 10.0f)) model.Fail("length", "must be 0.2..10 metres");
    if (!(gun.model.calibre > 0.01f && gun.model.calibre < 0.5f)) model.Fail("calibre", "must be 0.01..0.5 metres");
    return gun;
}

}  // namespace

// Skins are read once at the root and shared by every gun, while bars, prices and model belong to
// each gun alone.
MenuLoad<WeaponsContent> LoadWeapons(const std::filesystem::path& file) {
    return ReadMenuFile<WeaponsContent>(file, [](const Reader::Node& root, WeaponsContent& out) {
        root.CheckRangesEverywhere(kWeaponsRanges);
        out.watchVidMax = root.Ints("watchVidMax");
        if (root.Has("watchVidMax") && out.watchVidMax.size() != static_cast<std::size_t>(kMaxGunPowerLevel))
            root.Fail("watchVidMax", "expected one video count per level 1..4");
        for (std::size_t i = 0; i < out.watchVidMax.size(); ++i) {
            if (out.watchVidMax[i] < 1) root["watchVidMax"][i].Fail("", "must be 1 or more");
        }
        ReadSkins(root, out.skins);
        const Reader::Node guns = root["guns"];
        if (guns.size() == 0) root.Fail("guns", "expected a gun per showroom aircraft");
        for (std::size_t i = 0; i < guns.size(); ++i) out.guns.push_back(ReadGun(guns[i]));
    });
}

// The price list is checked against the talents at the end, once their number is known. With 6
// talents there are 6 * 5 = 30 levels to win, so 30 prices pass and 31 fail.
MenuLoad<TalentsContent> LoadTalents(const std::filesystem::path& file) {
    return ReadMenuFile<TalentsContent>(file, [](const Reader::Node& root, TalentsContent& out) {
        root.CheckRangesEverywhere(kTalentsRanges);
        out.prices = root.Ints("prices");
        if (root.Has("prices") && out.prices.empty()) root.Fail("prices", "expected at least one price");
        const Reader::Node talents = root["talents"];
        if (talents.size() == 0) root.Fail("talents", "expected at least one talent");
        for (std::size_t i = 0; i < talents.size(); ++i) {
            const Reader::Node t = talents[i];
            TalentEntry entry{t.String("name"), t.String("icon", std::string()), {}};
            const Reader::Node levels = t["levels"];
            // Six entries because level 0, the state before any upgrade, has values of its own;
            // that leaves five upgrades per talent.
            if (levels.size() != 6) t.Fail("levels", "expected the values of levels 0..5");
            for (std::size_t l = 0; l < levels.size(); ++l) {
                const Reader::Node v = levels[l];
                entry.levels.push_back({v.Int("level"), v.Int("power"), v.Int("combat")});
                if (entry.levels.back().combat < 0) v.Fail("combat", "must not be negative");
            }
            out.talents.push_back(std::move(entry));
        }
        // Every upgrade raises one talent below level 5, so more prices than levels to win
        // would leave a draw with nothing to land on.
        if (out.prices.size() > out.talents.size() * 5) root.Fail("prices", "more prices than talent levels to win");
    });
}

}  // namespace sky::content
