/*
 * Runs the level checks against the shipped catalogue from two sides: the data as loaded must give
 * no problems, and copies with one deliberate change must give the expected text. The catalogue is
 * loaded once for the fixture and shared through a static pointer, so tests copy a mode before
 * changing it and leave the shared one as loaded. The last two tests need no catalogue: one feeds
 * the parser a bad file held in a string, the other tries the hit tests on small shapes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "scenes/levels/LevelCheck.h"
#include "scenes/levels/LevelContent.h"

namespace sky::levels {
namespace {

// Ends each entry with a newline, so an empty list gives an empty string, which a test can compare
// with "" to mean no problems.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

class ShippedLevels : public ::testing::Test {
protected:
    // Runs before the fixture's first test, so the cost of loading is paid once. A load error is
    // printed as the failure message.
    static void SetUpTestSuite() {
        CatalogueLoad load = LoadLevelCatalogue();
        ASSERT_TRUE(load.error.empty()) << load.error;
        catalogue_ = new LevelCatalogue(std::move(load.catalogue));
    }
    static void TearDownTestSuite() {
        // The fixture owns the catalogue through a raw pointer, so it is released here after the
        // last test and cleared so that no stale pointer remains.
        delete catalogue_;
        catalogue_ = nullptr;
    }
    static LevelCatalogue* catalogue_;
};
LevelCatalogue* ShippedLevels::catalogue_ = nullptr;

TEST_F(ShippedLevels, EveryCourseHolds) {
    const std::vector<std::string> problems = CheckCatalogue(*catalogue_);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(ShippedLevels, CareerLandingLevelsEndAtAParkingSpot) {
    const ModeDef* career = catalogue_->Find(2);
    ASSERT_NE(career, nullptr);
    // Indices count from zero, so 5 is the sixth career level. at() throws when the list is
    // shorter, which fails the test instead of reading past the end.
    for (int index : {5, 7, 17, 24}) {
        const LevelDef& level = career->levels.at(static_cast<std::size_t>(index));
        EXPECT_TRUE(level.landing) << index;
        EXPECT_EQ(level.objectives.back().kind, "Parking") << index;
    }
}

// The check itself: each row breaks one shipped course in one way and names what it must report.
TEST_F(ShippedLevels, CheckFindsBrokenCourses) {
    struct Case {
        const char* why;
        int mode;
        std::size_t level;
        // Receives the whole mode and not just one level, because some rows remove a level or
        // compare one with its neighbour.
        std::function<void(ModeDef&)> breakIt;
        const char* reported;
    };
    const Case cases[] = {
        {"a start inside a building", 1, 0,
         [](ModeDef& m) {
             // The size is the full edge length and the box is centred on the start, so it reaches
             // 20 units to each side of it.
             m.levels[0].crash.push_back(CrashDef{"City", false, m.levels[0].start, Vec3(40.0f), 0.0f});
         },
         "starts inside the crash object City"},
        {"a mountain across the first leg", 3, 2,
         [](ModeDef& m) {
             LevelDef& l = m.levels[2];
             // A sphere centred on the midpoint of the leg is crossed by it whatever the leg's
             // direction. For a sphere the radius counts, here 30.
             const Vec3 mid = (l.start + l.objectives[0].position) * 0.5f;
             l.crash.push_back(CrashDef{"Mountain", true, mid, Vec3(1.0f), 30.0f});
         },
         "leg to objectives[0] runs through the crash object Mountain"},
        {"too little time", 5, 4, [](ModeDef& m) { m.levels[4].time = 10.0f; }, "is short of"},
        {"a chain that never finishes", 2, 3, [](ModeDef& m) { m.levels[3].objectives.pop_back(); },
         "the chain ends in a Checkpoint"},
        {"a career landing level flown as a plain one", 2, 5, [](ModeDef& m) { m.levels[5].landing = false; },
         "must be a landing level"},
        {"a gap in the chain", 6, 1,
         [](ModeDef& m) { m.levels[1].objectives[1].position += Vec3(0.0f, 0.0f, 9000.0f); },
         "leg to objectives[1] is"},
        {"a missing level", 4, 0, [](ModeDef& m) { m.levels.pop_back(); }, "the level list offers 30"},
        {"the same course twice", 1, 3, [](ModeDef& m) { m.levels[3].objectives = m.levels[2].objectives; },
         "repeats another level's course"},
        {"a crash object no reason line knows", 5, 0,
         [](ModeDef& m) {
             // Placed 5000 up with a radius of 1 to keep it away from the course, so that the
             // unknown name is what the row is about.
             m.levels[0].crash.push_back(CrashDef{"Comet", true, Vec3(0, 5000, 0), Vec3(1), 1});
         },
         "is no crash reason"},
        {"a harder level paying less", 3, 6, [](ModeDef& m) { m.levels[6].points = 1; },
         "pays no more than the level before"},
        {"a tower at the end of the runway", 2, 0,
         [](ModeDef& m) {
             // The box is 100 tall and centred 48 above the start, so it spans from 2 below the
             // start to 98 above it, 300 ahead along z.
             const Vec3 ahead = m.levels[0].start + Vec3(0.0f, 48.0f, 300.0f);
             m.levels[0].crash.push_back(CrashDef{"City", false, ahead, Vec3(20.0f, 100.0f, 20.0f), 0.0f});
         },
         "the crash object City stands in the way of the take-off"},
        {"a dive onto the parking spot", 2, 5,
         [](ModeDef& m) {
             auto& objectives = m.levels[5].objectives;
             // Raises the objective before the last one, which leaves the parking spot where it is
             // and makes the final leg drop steeply.
             objectives[objectives.size() - 2].position.y = 400.0f;
         },
         "the approach to the parking spot falls"},
        {"a hurdle beside a ring, where the aircraft turn", 1, 0,
         [](ModeDef& m) {
             // The box is 10 wide and its centre is 40 to the side, so its near face is 35 from
             // the ring's centre.
             const Vec3 beside = m.levels[0].objectives[1].position + Vec3(40.0f, 0.0f, 0.0f);
             m.levels[0].crash.push_back(CrashDef{"Hurdles", false, beside, Vec3(10.0f), 0.0f});
         },
         "objectives[1] stands too close to the crash object Hurdles"},
        {"a climb too steep for the weakest plane", 5, 0,
         [](ModeDef& m) { m.levels[0].objectives[1].position.y += 600.0f; }, "leg to objectives[1] climbs"},
        {"a convoy parked on the runway", 2, 0,
         [](ModeDef& m) {
             // The expected text says enemies[0], so this row relies on the shipped level having
             // no enemies of its own.
             m.levels[0].enemies.push_back(
                 EnemyDef{.kind = "convoy", .position = m.levels[0].start + Vec3(0, -2, 250)});
         },
         "enemies[0] stands in the way of the take-off"},
        {"a convoy whose loop runs through a building", 2, 1,
         [](ModeDef& m) {
             const Vec3 at{1500.0f, 0.0f, -1500.0f};
             // Seen from `at`, the box covers x from 35 to 65 and z from -15 to 15. The convoy's
             // own position is therefore outside it, and the report has to come from the loop.
             m.levels[1].crash.push_back(
                 CrashDef{"City", false, at + Vec3(50, 20, 0), Vec3(30.0f, 40.0f, 30.0f), 0.0f});
             // Assigns the list instead of appending, so the convoy is enemies[0], as the expected
             // text says, whatever the level shipped with.
             m.levels[1].enemies = {EnemyDef{.kind = "convoy", .position = at, .loop = Vec3(120, 0, 70)}};
         },
         "enemies[0] drives into the crash object City"},
        {"a briefing over a city the level is not set in", 1, 3,
         [](ModeDef& m) {
             // Only the places change. The row depends on the shipped briefing still naming the
             // city, so rewording that briefing can break it.
             m.levels[3].places = {"airfield", "sea"};
         },
         "places: the briefing names the city but the level is not set there"},
        {"a level set nowhere", 6, 2, [](ModeDef& m) { m.levels[2].places.clear(); }, "places: none"},
    };
    for (const Case& c : cases) {
        const ModeDef* shipped = catalogue_->Find(c.mode);
        ASSERT_NE(shipped, nullptr);
        // A fresh copy for each row keeps one row's damage out of the next and out of the shared
        // catalogue.
        ModeDef broken = *shipped;
        c.breakIt(broken);
        const std::string report = Joined(CheckMode(broken));
        // Looks for the text anywhere in the report, because one change may break several rules at
        // once and the other lines are allowed.
        EXPECT_NE(report.find(c.reported), std::string::npos) << c.why << "\n" << report;
    }
}

// A briefing and its level's world agree: every place and hour it names is the
// level's. Each row rewrites one shipped level (its briefing, places and sky) and
// names the one line the check must give, or none.
TEST_F(ShippedLevels, BriefingsPromiseOnlyWhatTheirLevelShows) {
    struct Case {
        const char* why;
        int mode;
        std::size_t level;
        const char* briefing;
        std::vector<std::string> places;
        const char* sky;
        const char* reported;  // empty: no places or sky line at all
    };
    // Together the rows pin down how words are matched. "Search the airport." contains the letters
    // of both "sea" and "port" yet must report nothing, while "port" counts as harbour, "coastal"
    // as coast and "dusk" as sunset. A bay does not stand in for a harbour.
    const Case cases[] = {
        {"a harbour the level lacks",
         1,
         2,
         "Climb over the harbour.",
         {"airfield", "coast"},
         "",
         "places: the briefing names the harbour but the level is not set there"},
        {"a port is a harbour",
         2,
         21,
         "Cargo to the port.",
         {"airfield", "bay"},
         "day",
         "places: the briefing names the harbour but the level is not set there"},
        {"an airport is no port, a search no sea", 6, 5, "Search the airport.", {"airfield"}, "", ""},
        {"islands and a coastal run are the same words",
         6,
         8,
         "A coastal hop to the islands.",
         {"airfield", "coast", "islands"},
         "",
         ""},
        {"islands promised, none there",
         6,
         8,
         "A coastal hop to the islands.",
         {"airfield", "coast"},
         "",
         "places: the briefing names the islands"},
        {"a sunset under the scene's sky",
         6,
         3,
         "Sunset flight over the islands.",
         {"airfield", "islands"},
         "",
         "sky: the briefing names the sunset but the level's sky is the scene's"},
        {"dusk is a sunset", 6, 6, "Across the sea at dusk.", {"airfield", "sea"}, "sunset", ""},
        {"a night flight by day",
         2,
         27,
         "Night flight over the city lights.",
         {"airfield", "city"},
         "day",
         "sky: the briefing names the night but the level's sky is day"},
        {"a free-flight level's sky is the player's choice",
         1,
         0,
         "Fly the rings.",
         {"airfield"},
         "night",
         "sky: night, but this mode's sky is not the level's"},
        {"nor may its briefing promise an hour",
         3,
         6,
         "Night storm over the harbour.",
         {"airfield", "harbour"},
         "",
         "sky: the briefing names the night but the level's sky is the scene's"},
    };
    for (const Case& c : cases) {
        const ModeDef* shipped = catalogue_->Find(c.mode);
        ASSERT_NE(shipped, nullptr);
        ModeDef mode = *shipped;
        LevelDef& level = mode.levels.at(c.level);
        level.instructions = c.briefing;
        level.places = c.places;
        level.sky = c.sky;
        std::string lines;
        for (const std::string& line : CheckMode(mode)) {
            // The rewritten fields sit in an otherwise shipped level, so only the places and sky
            // lines are kept. A report from another rule then cannot fail a row that expects none.
            if (line.find(": places:") != std::string::npos || line.find(": sky:") != std::string::npos)
                lines += line + "\n";
        }
        // Searching for an empty string succeeds in any text, so rows that expect silence need
        // this separate comparison.
        if (*c.reported == '\0') {
            EXPECT_EQ(lines, "") << c.why;
        } else {
            EXPECT_NE(lines.find(c.reported), std::string::npos) << c.why << "\n" << lines;
        }
    }
}

TEST_F(ShippedLevels, MissionCheckFindsBrokenMissions) {
    struct Case {
        const char* why;
        std::function<void(ModeDef&)> breakIt;
        const char* reported;
    };
    const Case cases[] = {
        {"a red donut on the way between two blue ones",
         [](ModeDef& m) {
             const MissionDef& two = m.missions[1];
             // The midpoint of collect[0] and collect[1] lies on the stretch that the report calls
             // leg 2. Appending to hazards does not move the missions, so `two` stays valid.
             m.missions[1].hazards.push_back((two.collect[0] + two.collect[1]) * 0.5f);
         },
         "a red donut stands on leg 2"},
        {"a balloon in the middle of a level's course",
         [](ModeDef& m) { m.missions[0].collect[2] = m.levels[0].objectives[1].position; }, "of a level's course"},
        {"a mission flying through another mission's start ring",
         [](ModeDef& m) { m.missions[2].collect[0] = m.missions[0].ring.position; },
         "passes the start ring of missions[0]"},
        {"a donut too high to climb to", [](ModeDef& m) { m.missions[2].collect[1].y += 400.0f; }, "climbs"},
        {"a mission lost", [](ModeDef& m) { m.missions.pop_back(); }, "needs its three missions"},
        {"mission 2 with nowhere to start", [](ModeDef& m) { m.mission2Start.reset(); },
         "mission 2 has no start position"},
    };
    const ModeDef* shipped = catalogue_->Find(4);
    ASSERT_NE(shipped, nullptr);
    // The untouched missions must be silent first. Otherwise a row below could pass on a message
    // that was there before its change.
    EXPECT_EQ(Joined(CheckMissions(*shipped)), "");
    for (const Case& c : cases) {
        ModeDef broken = *shipped;
        c.breakIt(broken);
        const std::string report = Joined(CheckMissions(broken));
        EXPECT_NE(report.find(c.reported), std::string::npos) << c.why << "\n" << report;
    }
}

TEST(LevelContentLoader, ReportsFileLineAndField) {
    const std::string text = R"({
  "mode": 1,
  "container": "Levels",
  "levels": [
    {"name": "Level1", "instructions": "Fly.", "time": "long", "points": 10,
     "start": {"position": [0, 2, 0]},
     "objectives": [{"kind": "Balloon", "position": [0, 50, 300]}], "places": ["moon"], "sky": "noon"}
  ]
})";
    ModeLoad load = ParseMode(text, "levels/test.json");
    ASSERT_FALSE(load.mode);
    // All the checks read the same error string, so the parser has to carry on after the first bad
    // field and collect the rest.
    EXPECT_NE(load.error.find("levels/test.json:5"), std::string::npos) << load.error;
    EXPECT_NE(load.error.find("time"), std::string::npos) << load.error;
    EXPECT_NE(load.error.find("kind"), std::string::npos) << load.error;
    EXPECT_NE(load.error.find("unknown place 'moon'"), std::string::npos) << load.error;
    EXPECT_NE(load.error.find("sky: expected day, sunset or night"), std::string::npos) << load.error;
}

TEST(LevelGeometry, SegmentsAndPointsAgainstCrashObjects) {
    // An edge of 10 means the box reaches 5 from its centre, while the ball reaches its full
    // radius of 10.
    const CrashDef box{"City", false, Vec3(0.0f), Vec3(10.0f), 0.0f};
    const CrashDef ball{"Mountain", true, Vec3(0.0f), Vec3(1.0f), 10.0f};
    struct Case {
        Vec3 a, b;
        float margin;
        bool hitsBox, hitsBall;
    };
    // The height 7 separates the shapes: it is beyond the box's 5 but within the ball's 10. A
    // margin of 3 extends the box to 8, so the same segment then hits. The last segment ends at x
    // = -20, short of both.
    const Case cases[] = {
        {{-50, 0, 0}, {50, 0, 0}, 0, true, true},      // straight through
        {{-50, 7, 0}, {50, 7, 0}, 0, false, true},     // above the box, inside the ball
        {{-50, 7, 0}, {50, 7, 0}, 3, true, true},      // the margin reaches it
        {{-50, 20, 0}, {50, 20, 0}, 0, false, false},  // well clear
        {{-50, 0, 0}, {-20, 0, 0}, 0, false, false},   // stops short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SegmentHits(c.a, c.b, box, c.margin), c.hitsBox);
        EXPECT_EQ(SegmentHits(c.a, c.b, ball, c.margin), c.hitsBall);
    }
    EXPECT_TRUE(PointInside({4, 4, 4}, box, 0));
    EXPECT_FALSE(PointInside({6, 0, 0}, box, 0));
    // The point at 6 is outside the half edge of 5, but a margin of 2 moves the limit to 7.
    EXPECT_TRUE(PointInside({6, 0, 0}, box, 2));
}

}  // namespace
}  // namespace sky::levels
