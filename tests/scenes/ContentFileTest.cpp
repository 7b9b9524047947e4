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
    EXPECT_TRUE(reader.ok());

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

TEST(ContentFileTest, BrokenJsonNamesTheLine) {
    auto loaded = ContentFile::Parse("{\n  \"a\": 1,\n  \"b\": \n}\n", "content/x.json");
    EXPECT_FALSE(loaded.file);
    EXPECT_EQ(loaded.error.rfind("content/x.json:4: not valid JSON", 0), 0u) << loaded.error;
}

// The parser throws a range error, not a parse error, for a number no double holds.
TEST(ContentFileTest, NumberBeyondADoubleIsAMistakeNotACrash) {
    auto loaded = ContentFile::Parse("{\n  \"time\": 1e400\n}\n", "content/x.json");
    EXPECT_FALSE(loaded.file);
    EXPECT_EQ(loaded.error.rfind("content/x.json: not valid JSON", 0), 0u) << loaded.error;
    EXPECT_NE(loaded.error.find("1e400"), std::string::npos) << loaded.error;
}

}  // namespace
}  // namespace sky::content
