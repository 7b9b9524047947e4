#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "scenes/content/ContentFile.h"

namespace sky::content {
namespace {

namespace fs = std::filesystem;

// An installed tree in a temporary folder: prefix/games holds the binary, and each
// row decides which of the content folders exist. `sources` stands for the data
// folder under the configured prefix (another tree).
TEST(ContentRootTest, SearchesBesideTheBinaryThenItsOwnPrefixThenTheConfiguredOne) {
    const fs::path prefix = fs::temp_directory_path() / ("sky-content-root-" + std::to_string(::getpid()));
    const fs::path bin = prefix / "games";
    const fs::path beside = bin / "content";
    const fs::path shared = prefix / "share" / "games" / "skyborne" / "content";
    const fs::path sources = prefix / "configured" / "content";
    const fs::path fromExe = "../share/games/skyborne";
    const auto places = [&](std::string override) {
        return ContentPlaces{std::move(override), bin, fromExe, prefix / "configured"};
    };
    struct Case {
        const char* why;
        std::string override;
        std::vector<fs::path> existing;
        fs::path found;
    };
    // clang-format off
    const Case cases[] = {
        {"beside the binary first",                 "", {beside, shared, sources}, beside},
        {"then under the install prefix",           "", {shared, sources},         shared},
        {"the configured prefix last",               "", {sources},                 sources},
        {"none there: the last one, for messages",  "", {},                        sources},
        {"SKY_CONTENT_DIR wins over all",           (prefix / "mine").string(), {beside, prefix / "mine"}, prefix / "mine"},
        {"even when it does not exist",             (prefix / "none").string(), {beside},  prefix / "none"},
    };
    // clang-format on
    for (const Case& c : cases) {
        fs::remove_all(prefix);
        fs::create_directories(bin);
        for (const fs::path& dir : c.existing) fs::create_directories(dir);
        EXPECT_EQ(FindContentRoot(places(c.override)), c.found) << c.why;
    }
    fs::remove_all(prefix);
    // A file named content beside the binary is not a content folder.
    fs::create_directories(bin);
    std::FILE* f = std::fopen((bin / "content").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    fs::create_directories(shared);
    EXPECT_EQ(FindContentRoot(places("")), shared);
    fs::remove_all(prefix);
}

}  // namespace
}  // namespace sky::content
