// Replays, through the bodies the fuzzers run, every finding kept under
// tests/fuzz/regressions/<target>/, the seed corpora and the repository's own
// scripts and content: one test per file, so a finding fails by its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace sky::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = SKY_SOURCE_DIR;

struct Target {
    const char* name;
    void (*body)(std::string_view bytes);
};

// clang-format off
constexpr std::array kTargets{
    Target{"script_parser", ScriptParserInput},
    Target{"script_runner", ScriptRunnerInput},
    Target{"content",       ContentInput},
    Target{"prefs",         PrefsInput},
    Target{"drawing_page",  DrawingPageInput},
    Target{"command_line",  CommandLineInput},
};

// The content target's first byte for each of the game's content files.
struct ContentFileKind {
    const char* prefix;  // path under content/, or a folder ending in '/'
    char tag;
};
constexpr std::array kContentFiles{
    ContentFileKind{"levels/screens.json",         'c'},
    ContentFileKind{"levels/",                     'a'},
    ContentFileKind{"aircraft.json",               'b'},
    ContentFileKind{"menus/showroom.json",         'd'},
    ContentFileKind{"menus/private_showroom.json", 'd'},
    ContentFileKind{"menus/avatars.json",          'e'},
    ContentFileKind{"menus/house_ads.json",        'f'},
    ContentFileKind{"menus/addresses.json",        'g'},
    ContentFileKind{"menus/rewards.json",          'h'},
    ContentFileKind{"menus/weapons.json",          'i'},
    ContentFileKind{"menus/talents.json",          'j'},
    ContentFileKind{"menus/challenges.json",       'k'},
    ContentFileKind{"racing/shop.json",            'l'},
};
// clang-format on

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files in a folder and its subfolders, sorted; none when it does not exist.
std::vector<fs::path> FilesUnder(const fs::path& dir, std::string_view extension = {}) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().filename() == ".keep") continue;
        if (extension.empty() || it->path().extension() == extension) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class Replay : public testing::Test {
public:
    Replay(const Target& target, std::string input) : target_(target), input_(std::move(input)) {}
    void TestBody() override { target_.body(input_); }

private:
    const Target& target_;
    std::string input_;
};

void Register(const Target& target, const std::string& name, std::string input) {
    const std::string suite = std::string("FuzzReplay_") + target.name;
    testing::RegisterTest(
        suite.c_str(), name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
        [&target, input = std::move(input)]() -> testing::Test* { return new Replay(target, input); });
}

std::string TestName(const fs::path& file) {
    std::string name = fs::relative(file, kSource).generic_string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// False when a content file has no kind here: a new kind of file needs a row above.
bool RegisterAll() {
    for (const Target& target : kTargets) {
        for (const char* kind : {"regressions", "corpus"}) {
            for (const fs::path& file : FilesUnder(kSource / "tests/fuzz" / kind / target.name)) {
                Register(target, TestName(file), ReadAll(file));
            }
        }
    }
    for (const fs::path& flow : FilesUnder(kSource / "tests/flows", ".sky")) {
        for (const Target* target : {&kTargets[0], &kTargets[1]}) Register(*target, TestName(flow), ReadAll(flow));
    }
    const fs::path content = kSource / "content";
    for (const fs::path& file : FilesUnder(content, ".json")) {
        const std::string relative = fs::relative(file, content).generic_string();
        const auto kind = std::find_if(kContentFiles.begin(), kContentFiles.end(),
                                       [&](const ContentFileKind& k) { return relative.starts_with(k.prefix); });
        if (kind == kContentFiles.end()) {
            std::fprintf(stderr, "fuzz replay: no kind for content/%s\n", relative.c_str());
            return false;
        }
        Register(kTargets[2], TestName(file), kind->tag + ReadAll(file));
    }
    return true;
}

}  // namespace
}  // namespace sky::fuzz

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!sky::fuzz::RegisterAll()) return 1;
    return RUN_ALL_TESTS();
}
