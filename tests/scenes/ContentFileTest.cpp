/*
 * Feeds JSON text to the content parser and to the reader above it, and checks the messages they
 * give. Parsing yields either a file or one error that names file, line, field and problem.
 * Reading a parsed file goes on after a mistake: the Reader collects each one and the call returns
 * its fallback, so a single pass can report many. The helpers build texts exactly at the size
 * limits and just beyond them.
 */
#include <gtest/gtest.h>

#include "scenes/content/ContentFile.h"

namespace sky::content {
namespace {

constexpr const char* kLevels = R"({
  "levels": [
    { "time": 90, "coins": 100, "start": [0, 10, 0] },
    { "time": "long",
      "coins": 120,
      "start": [0, 10] }
  ]
})";

TEST(ContentFileTest, EveryMistakeNamesFileLineAndField) {
    auto loaded = ContentFile::Parse(kLevels, "content/levels/test.json");
    ASSERT_TRUE(loaded.file) << loaded.error;
    Reader reader(*loaded.file);
    auto levels = reader.Root()["levels"];
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].Int("time"), 90);
    EXPECT_EQ(levels[0].Vector3("start"), Vec3(0, 10, 0));
    // The sound level is read first, to show that good fields leave no mistake behind.
    EXPECT_TRUE(reader.ok());

    // The results are ignored: these calls are made for the mistakes they record, which are listed
    // in the order of the calls.
    levels[1].Int("time");
    levels[1].Vector3("start");
    levels[1].String("name");
    EXPECT_EQ(levels[1].Float("speed", 80.0f), 80.0f);  // optional and absent: no mistake
    EXPECT_EQ(reader.errors(), (std::vector<std::string>{
                                   "content/levels/test.json:4: levels[1].time: expected a whole number, got \"long\"",
                                   "content/levels/test.json:6: levels[1].start: expected [x, y, z], got [0,10]",
                                   "content/levels/test.json:4: levels[1].name: missing",
                               }));
}

// Reserves the whole size first, since one row asks for a megabyte of text.
std::string Repeat(std::string_view piece, std::size_t n) {
    std::string out;
    out.reserve(piece.size() * n);
    for (std::size_t i = 0; i < n; ++i) out += piece;
    return out;
}

// ListOf(3) gives [1,1,1]. `n` must be at least 1, as n - 1 is unsigned and would wrap around at
// 0.
std::string ListOf(std::size_t n) { return "[" + Repeat("1,", n - 1) + "1]"; }

// ObjectOf(2) gives {"k0":1,"k1":1}. Keys count from zero, so the first member beyond a limit of
// 1024 is k1024, the name the message must give.
std::string ObjectOf(std::size_t members) {
    std::string out = "{";
    for (std::size_t i = 0; i < members; ++i) out += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    return out + "}";
}

// No text kills the game: each row is parsed and either loads, or is refused with
// "file:line: field: problem" whose start is given.
TEST(ContentFileTest, EveryShapeOfTextLoadsOrSaysWhereAndWhy) {
    struct Case {
        const char* why;
        // A std::string, because one row holds a NUL byte, which would end a plain C string early.
        std::string text;
        const char* refused;  // the start of the message; null when the text loads
    };
    const std::string deep = Repeat("[", 40000) + Repeat("]", 40000);
    // clang-format off
    const Case cases[] = {
        {"a value missing before the brace",   "{\n  \"a\": 1,\n  \"b\": \n}\n",        "x.json:4: b: not valid JSON: syntax error"},
        {"a number no double holds",           "{\n  \"time\": 1e309\n}\n",             "x.json:2: time: number out of range: 1e309"},
        {"the same, deep in a list",           "{\"levels\": [\n{\"t\": 1},\n{\"t\": -1e400}]}", "x.json:3: levels[1].t: number out of range: -1e400"},
        {"an integer of 400 digits",           "[1" + Repeat("0", 400) + "]",           "x.json:1: [0]: number out of range: 1000000000"},
        {"the smallest numbers are zero",      "[1e-400, -0.0]",                        nullptr},
        {"40,000 nested lists",                deep,                                     "x.json:1: [0][0][0]"},
        {"40,000 nested lists left open",      Repeat("[", 40000),                       "x.json:1: [0][0][0]"},
        {"40,000 nested objects",              Repeat("{\"a\":", 40000) + "1" + Repeat("}", 40000), "x.json:1: a.a.a"},
        {"nesting at the limit",               Repeat("[", kMaxDepth) + Repeat("]", kMaxDepth), nullptr},
        {"one level beyond it",                Repeat("[", kMaxDepth + 1) + Repeat("]", kMaxDepth + 1), "x.json:1: [0]"},
        {"a list at the limit",                ListOf(kMaxArrayLength),                  nullptr},
        {"one entry beyond it",                "{\"l\":\n" + ListOf(kMaxArrayLength + 1) + "}", "x.json:2: l[4096]: a list of more than 4096 entries"},
        {"an object at the limit",             ObjectOf(kMaxObjectMembers),              nullptr},
        {"one member beyond it",               ObjectOf(kMaxObjectMembers + 1),          "x.json:1: k1024: an object of more than 1024 members"},
        {"a key beyond the limit",             "{\"" + Repeat("k", kMaxKeyLength + 1) + "\": 1}", "x.json:1: kkkk"},
        {"a file beyond the limit",            "[\"" + Repeat("x", kMaxFileBytes) + "\"]", "x.json:1: (top): larger than 1048576 bytes"},
        {"an empty file",                      "",                                      "x.json:1: (top): not valid JSON"},
        {"cut off inside a list",              "{\"a\": [1,\n2",                         "x.json:2: a[1]: not valid JSON"},
        {"two values at the top",              "{} {}",                                 "x.json:1: (top): not valid JSON"},
        {"a stray closing bracket",            "]",                                     "x.json:1: (top): not valid JSON"},
        {"a byte that is not UTF-8",           "{\"a\": \"\xff\"}",                      "x.json:1: a: not valid JSON"},
        {"a NUL byte",                         std::string("{\"a\": 1\0}", 9),          "x.json:1: a: not valid JSON"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ContentLoad loaded = ContentFile::Parse(c.text, "x.json");
        // Rows that load are done here; the checks below are for refusals.
        if (!c.refused) {
            EXPECT_TRUE(loaded.file) << c.why << ": " << loaded.error;
            continue;
        }
        EXPECT_FALSE(loaded.file) << c.why;
        // Searching from position 0 backwards can match only at the start, so this compares a
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(loaded.error.rfind(c.refused, 0), 0u) << c.why << ": " << loaded.error.substr(0, 300);
        // The path to a value 40,000 levels down would be huge by itself, so it has to be
        // shortened as well.
        EXPECT_LT(loaded.error.size(), 1000u) << c.why << ": a message that quotes the whole file";
    }
}

// Values the parser takes but the game's 32-bit fields do not hold are mistakes.
TEST(ContentFileTest, ValuesBeyondTheFieldsAreMistakes) {
    // 2147483648 is one above the largest 32-bit int, -2147483649 is one below the smallest, and
    // 1e39 is beyond a float's limit of about 3.4e38. A double holds all three, so parsing
    // succeeds and only the typed reads fail.
    auto loaded = ContentFile::Parse(
        "{\n\"i\": 2147483648,\n\"j\": -2147483649,\n\"f\": 1e39,\n\"v\": [0, 1e39, 0],\n"
        "\"s\": \"" +
            Repeat("long ", 100) + "\",\n\"a/b\": true\n}",
        "x.json");
    ASSERT_TRUE(loaded.file) << loaded.error;
    Reader reader(*loaded.file);
    const Reader::Node root = reader.Root();
    // A value out of range gives the fallback, not a wrapped or clipped number.
    EXPECT_EQ(root.Int("i", 7), 7);
    EXPECT_EQ(root.Int("j", 7), 7);
    EXPECT_EQ(root.Float("f", 1.0f), 1.0f);
    EXPECT_EQ(root.Vector3("v", Vec3(0.0f)), Vec3(0.0f));
    root.Int("s");
    // The slash is part of the key, not a step into a nested object, and the message must show it
    // unchanged.
    root.Int("a/b");
    ASSERT_EQ(reader.errors().size(), 6u) << reader.Report();
    EXPECT_EQ(reader.errors()[0], "x.json:2: i: out of range: 2147483648");
    EXPECT_EQ(reader.errors()[1], "x.json:3: j: out of range: -2147483649");
    EXPECT_EQ(reader.errors()[2], "x.json:4: f: out of range: 1e+39");
    EXPECT_EQ(reader.errors()[3].rfind("x.json:5: v: expected [x, y, z], got [0", 0), 0u) << reader.errors()[3];
    EXPECT_EQ(reader.errors()[4].rfind("x.json:6: s: expected a whole number, got \"long long", 0), 0u);
    EXPECT_LT(reader.errors()[4].size(), 200u) << "a long value is quoted short";
    EXPECT_EQ(reader.errors()[5], "x.json:7: a/b: expected a whole number, got true");
}

TEST(ContentFileTest, AFileFullOfMistakesReportsTheFirstAndCountsTheRest) {
    auto loaded = ContentFile::Parse("{\"l\": " + ListOf(150) + "}", "x.json");
    ASSERT_TRUE(loaded.file) << loaded.error;
    Reader reader(*loaded.file);
    const Reader::Node list = reader.Root()["l"];
    // Each entry is a plain number, so asking it for a "name" records one mistake, 150 in all.
    for (std::size_t i = 0; i < list.size(); ++i) list[i].String("name");
    // With 150 mistakes made and 50 counted as not listed, the reader keeps the first 100.
    EXPECT_EQ(reader.errors().size(), Reader::kMaxReported);
    EXPECT_FALSE(reader.ok());
    const std::string report = reader.Report();
    EXPECT_NE(report.find("x.json: 50 more mistakes not listed\n"), std::string::npos)
        << report.substr(report.size() - 200);
}

}  // namespace
}  // namespace sky::content
