/*
 * Checks how ResolveDataDir picks the data directory from the command line, XDG_DATA_HOME and
 * HOME. Each table row sets both variables through ScopedEnv, resolves, and compares the path or
 * its absence; the variables are put back before the next row.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace sky {
namespace {

// Sets or unsets one variable for the test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, since the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Held as a bare pointer and used again in the destructor, so the name must outlive this
    // object; string literals do.
    const char* name_;
    // Empty means the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> old_;
};

// The option wins over both variables. A relative or empty XDG_DATA_HOME is passed over in favour
// of HOME, and an empty HOME counts as none.
TEST(DataDir, ChosenFromTheCommandLineXdgDataHomeOrHomeAndNeverTheWorkingDirectory) {
    struct Case {
        const char* dataDirOption;
        const char* xdg;
        const char* home;
        const char* expected;  // null: no data directory
    };
    // clang-format off
    const Case cases[] = {
        {"/given",  "/xdg",     "/home/ace", "/given"},
        {nullptr,   "/xdg",     "/home/ace", "/xdg/skyborne"},
        {nullptr,   "relative", "/home/ace", "/home/ace/.local/share/skyborne"},
        {nullptr,   "",         "/home/ace", "/home/ace/.local/share/skyborne"},
        {nullptr,   nullptr,    "/home/ace", "/home/ace/.local/share/skyborne"},
        {nullptr,   "relative", nullptr,     nullptr},
        {nullptr,   nullptr,    "",          nullptr},
        {nullptr,   nullptr,    nullptr,     nullptr},
        {"/given",  nullptr,    nullptr,     "/given"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME ") + (c.xdg ? c.xdg : "unset") + ", HOME " +
                     (c.home ? c.home : "unset"));
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        CommandLine options;
        if (c.dataDirOption) options.dataDir = c.dataDirOption;
        const std::optional<std::filesystem::path> dir = ResolveDataDir(options);
        if (!c.expected) {
            EXPECT_FALSE(dir) << *dir;
        } else {
            ASSERT_TRUE(dir);
            EXPECT_EQ(dir->string(), c.expected);
        }
    }
}

}  // namespace
}  // namespace sky
