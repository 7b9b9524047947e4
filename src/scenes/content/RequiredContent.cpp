/*
 * Runs the loader of each file the game needs at start-up just for its error text and throws the
 * loaded content away. A missing content folder ends the check at once; after that, one broken
 * file does not stop the next from being tried.
 */
#include "scenes/content/RequiredContent.h"

#include <filesystem>

#include "scenes/content/ContentFile.h"
#include "scenes/levels/AircraftBuilder.h"
#include "scenes/menus/HangarContent.h"
#include "scenes/menus/MenuContent.h"
#include "scenes/menus/RewardPanels.h"
#include "scenes/racing/RacingContent.h"

namespace sky::content {
namespace {

void Add(std::string& out, const std::string& error) {
    if (error.empty()) return;
    out += error;
    // Keeps reports on lines of their own, whether or not a loader ended its text with a newline.
    if (out.back() != '\n') out += '\n';
}

}  // namespace

std::string RequiredContentProblems() {
    std::string out;
    std::error_code ec;
    if (!std::filesystem::is_directory(ContentRoot(), ec)) {
        std::string tried;
        for (const auto& dir : ContentCandidates(GameContentPlaces()))
            tried += (tried.empty() ? "" : ", ") + dir.string();
        return "no content folder found (looked in " + tried + ")\n";
    }
    Add(out, levels::LoadAircraft().error);
    const std::filesystem::path menus = MenusDir();
    Add(out, LoadShowroom(menus / "showroom.json").error);
    Add(out, LoadShowroom(menus / "private_showroom.json").error);
    Add(out, LoadAvatars(menus / "avatars.json").error);
    Add(out, LoadHouseAds(menus / "house_ads.json").error);
    // The same file goes through a second loader, so house_ads.json can report from both.
    Add(out, LoadCrossPromotion(menus / "house_ads.json").error);
    Add(out, LoadAddresses(menus / "addresses.json").error);
    Add(out, LoadWeapons(menus / "weapons.json").error);
    Add(out, LoadTalents(menus / "talents.json").error);
    Add(out, LoadChallenges(menus / "challenges.json").error);
    Add(out, menus_ui::LoadRewards(menus / "rewards.json").error);
    Add(out, LoadRacingShop(RacingShopFile()).error);
    return out;
}

}  // namespace sky::content
