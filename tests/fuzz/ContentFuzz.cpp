#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTargets.h"
#include "engine/core/Engine.h"
#include "game/level/UIManager.h"
#include "scenes/content/ContentFile.h"
#include "scenes/levels/AircraftBuilder.h"
#include "scenes/levels/LevelBuilder.h"
#include "scenes/levels/LevelCheck.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/menus/HangarContent.h"
#include "scenes/menus/MenuContent.h"
#include "scenes/menus/RewardPanels.h"
#include "scenes/racing/RacingContent.h"

namespace sky::fuzz {

namespace {

namespace fs = std::filesystem;

// A scratch folder for the loaders that read only from a path, removed at exit.
class Scratch {
public:
    Scratch() : dir_(fs::temp_directory_path() / ("sky-fuzz-content-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path Write(std::string_view name, std::string_view text) const {
        const fs::path file = dir_ / name;
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
        return file;
    }

private:
    fs::path dir_;
};

const Scratch& TheScratch() {
    static const Scratch scratch;
    return scratch;
}

// The level file of a mode: loaded, checked as the content test checks it, and
// built into a scene as the play scene builds it.
void LevelMode(std::string_view text) {
    levels::ModeLoad load = levels::ParseMode(std::string(text), "levels/fuzz.json");
    Require(load.mode.has_value() != !load.error.empty(), "a level file neither loads nor says why");
    if (!load.mode) return;
    (void)levels::CheckMode(*load.mode);
    Engine engine;
    engine.log().SetEcho(false, false);
    const SkyMaterial sky;
    levels::BuildContainer(engine, *load.mode, levels::LevelWiring{{}, &sky, &sky, {}, {}});
    engine.Frame(1.0 / 60.0);
}

// The aircraft list: loaded, and every aircraft built as the play scene builds them.
void Aircraft(std::string_view text) {
    levels::AircraftLoad load = levels::ParseAircraft(std::string(text), "aircraft.json");
    Require(load.aircraft.has_value() != !load.error.empty(), "an aircraft file neither loads nor says why");
    if (!load.aircraft) return;
    Engine engine;
    engine.log().SetEcho(false, false);
    std::vector<Ref<AudioSource>> sounds;
    for (std::size_t i = 0; i < load.aircraft->size(); ++i) {
        levels::BuildAircraft(engine, "Planes" + std::to_string(i), (*load.aircraft)[i], {{}, &sounds});
    }
    engine.Frame(1.0 / 60.0);
}

// The play scene's screen texts, read field by field as the scene reads them.
void Screens(std::string_view text) {
    content::ContentLoad load = content::ContentFile::Parse(std::string(text), "levels/screens.json");
    if (!load.file) return;
    content::Reader reader(*load.file);
    content::Reader::Node root = reader.Root();
    const std::vector<std::string> reasons = root.Strings("crashReasons");
    (void)root.String("rateUsAddress", "");
    (void)root.Strings("planes");
    if (reasons.size() != std::size(UIManager::kCrashNames)) root.Fail("crashReasons", "needs 8 texts");
    Require(reader.ok() == reader.Report().empty(), "a report that disagrees with ok()");
}

// The menus' files load only from a path.
void Showroom(std::string_view text) { (void)content::LoadShowroom(TheScratch().Write("showroom.json", text)); }
void Avatars(std::string_view text) { (void)content::LoadAvatars(TheScratch().Write("avatars.json", text)); }
void HouseAds(std::string_view text) {
    const auto file = TheScratch().Write("house_ads.json", text);
    (void)content::LoadHouseAds(file);
    (void)content::LoadCrossPromotion(file);
}
void Addresses(std::string_view text) { (void)content::LoadAddresses(TheScratch().Write("addresses.json", text)); }
void Rewards(std::string_view text) { (void)menus_ui::LoadRewards(TheScratch().Write("rewards.json", text)); }
void Weapons(std::string_view text) { (void)content::LoadWeapons(TheScratch().Write("weapons.json", text)); }
void Talents(std::string_view text) { (void)content::LoadTalents(TheScratch().Write("talents.json", text)); }
void Challenges(std::string_view text) { (void)content::LoadChallenges(TheScratch().Write("challenges.json", text)); }
void RacingShop(std::string_view text) { (void)content::LoadRacingShop(TheScratch().Write("shop.json", text)); }

}  // namespace

struct ContentKind {
    char tag;
    void (*load)(std::string_view text);
};

// The first byte of an input: 'a' a mode's level file, 'b' aircraft.json, ... Any
// other byte picks a kind too, so no mutation is wasted.
// clang-format off
constexpr std::array kContentKinds{
    ContentKind{'a', LevelMode},
    ContentKind{'b', Aircraft},
    ContentKind{'c', Screens},
    ContentKind{'d', Showroom},
    ContentKind{'e', Avatars},
    ContentKind{'f', HouseAds},
    ContentKind{'g', Addresses},
    ContentKind{'h', Rewards},
    ContentKind{'i', Weapons},
    ContentKind{'j', Talents},
    ContentKind{'k', Challenges},
    ContentKind{'l', RacingShop},
};
// clang-format on

void ContentInput(std::string_view bytes) {
    if (bytes.empty()) return;
    const auto pick = static_cast<unsigned char>(bytes.front() - 'a') % kContentKinds.size();
    kContentKinds[pick].load(bytes.substr(1));
}

}  // namespace sky::fuzz
