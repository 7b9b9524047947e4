/*
 * Checks loaded level data against the rules of flyable courses and returns each breach as a line
 * of text; an empty list means none was found. CheckCatalogue is the widest entry: it runs
 * CheckMode on modes 1 to 6 and CheckMissions on mode 4 as well. Both treat a course as straight
 * legs between points and measure those legs against crash objects, zones and walls with the small
 * geometry helpers. The data is only read, and most checks append a problem and go on, so one run
 * can report many faults. The few early exits guard later steps that need the data just found
 * missing.
 */
#include "scenes/levels/LevelCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <set>
#include <string_view>

#include "game/core/GameModes.h"

namespace sky::levels {

namespace {

using modes::kCareer;
using modes::kSpace;

// The least distance between two objectives of a level. Half of it, 15, is also the margin kept
// round a zone's box.
constexpr int kMinObjectiveSpacing = 30;
// Zero-based indices into ModeDef::levels, so 5 is the sixth career level.
const std::set<int> kCareerLandingLevels{5, 7, 17, 24};
// The names the crash handling turns into a reason line.
const std::set<std::string> kCrashReasons{"ImPerfectTakeOff", "Sea",    "Ring", "CargoPlane", "City",
                                          "Mountain",         "Hurdles"};

// The index is printed zero-based, as it stands in the levels array: levels[4] is the fifth level.
std::string Where(const ModeDef& mode, const LevelDef& level, std::size_t index) {
    return mode.file + ": levels[" + std::to_string(index) + "] " + level.name + ": ";
}

// Rounds to one decimal, so a value just past a limit can print as the limit itself: 45.04 reads
// "45.0". snprintf cuts a longer text to 31 characters and still terminates it.
std::string Format(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
    return buffer;
}

}  // namespace

// The number of levels each mode must have. Zero marks a number that is no flight mode, and
// CheckMode stops on it, so a new mode needs its case here before its levels are checked.
int LevelCountOf(int mode) {
    switch (mode) {
        case 1:
            return 10;
        case 2:
            return 30;
        case 3:
            return 10;
        case 4:
            return 30;
        case 5:
            return 10;
        case 6:
            return 10;
        default:
            return 0;
    }
}

// Sums the straight legs from the start through the objectives in their order. From (0,0,0)
// through (300,0,400) to (300,0,1000) it gives 500 + 600 = 1100; with no objectives it gives 0.
float CourseLength(const LevelDef& level) {
    float total = 0.0f;
    Vec3 previous = level.start;
    for (const ObjectiveDef& o : level.objectives) {
        total += glm::length(o.position - previous);
        previous = o.position;
    }
    return total;
}

// The margin grows the object on every side. A box is aligned to the axes and its size is the full
// extent: 20 wide with margin 5 reaches 15 from the centre, and a point at exactly 15 is inside. A
// sphere's edge is outside, since that comparison is strict.
bool PointInside(Vec3 p, const CrashDef& crash, float margin) {
    if (crash.sphere) return glm::length(p - crash.position) < crash.radius + margin;
    const Vec3 half = crash.size * 0.5f + Vec3(margin);
    const Vec3 d = glm::abs(p - crash.position);
    return d.x <= half.x && d.y <= half.y && d.z <= half.z;
}

// Tells whether the straight line from a to b comes within the margin of the object. A sphere is
// tested at the line's nearest point, a box by cutting the line down axis by axis. A line that
// lies wholly inside a box also counts as a hit.
bool SegmentHits(Vec3 a, Vec3 b, const CrashDef& crash, float margin) {
    const Vec3 d = b - a;
    if (crash.sphere) {
        const float dd = glm::dot(d, d);
        // The fraction of the way from a to b that lies nearest the centre. Clamping keeps it on
        // the segment, so an object behind a or past b is measured from that end. A segment of
        // zero length would divide by zero, so a itself is tested.
        const float t = dd > 0.0f ? std::clamp(-glm::dot(a - crash.position, d) / dd, 0.0f, 1.0f) : 0.0f;
        return glm::length(a + d * t - crash.position) < crash.radius + margin;
    }
    const Vec3 half = crash.size * 0.5f + Vec3(margin);
    const Vec3 lo = crash.position - half;
    const Vec3 hi = crash.position + half;
    // t0 to t1 is the stretch of the segment still inside the box on the axes seen so far. Say x
    // runs from 0 to 100 against a box from 40 to 60: that leaves 0.4 to 0.6. If z then allows 0.7
    // to 0.9, t0 becomes 0.7, past t1 at 0.6, and the line misses.
    float t0 = 0.0f;
    float t1 = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // The line hardly moves along this axis, so dividing by d would give huge or undefined
        // values. It is either between the two faces for its whole length or misses the box.
        if (std::abs(d[axis]) < 1e-6f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        float u = (lo[axis] - a[axis]) / d[axis];
        float v = (hi[axis] - a[axis]) / d[axis];
        // A line flown toward lower coordinates meets the high face first, so the two are put in
        // order of entry and exit.
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        // Equal values pass, so a line that just touches a corner or an edge is a hit.
        if (t0 > t1) return false;
    }
    return true;
}

// Trucks and turrets stand on the ground off the take-off, the legs and every crash
// object, so the aircraft flies past them and they never drive through a hazard.
void CheckEnemies(const LevelDef& level, const std::vector<const CrashDef*>& hazards, Vec3 takeOff,
                  const CourseRules& rules, const std::function<void(const std::string&)>& fail) {
    for (std::size_t k = 0; k < level.enemies.size(); ++k) {
        const EnemyDef& e = level.enemies[k];
        const std::string name = "enemies[" + std::to_string(k) + "]";
        // Stands in for the enemy's whole drive: the loop's extent plus the footprint, centred on
        // its position. With a flat loop the box is 4 high, and raising the centre by 2 puts its
        // foot at the enemy's own height.
        const CrashDef ground{.reason = name,
                              .position = e.position + Vec3(0.0f, 2.0f, 0.0f),
                              .size = e.loop + Vec3(rules.enemyFootprint, 4.0f, rules.enemyFootprint)};
        // Measured along the ground: the take-off roll passes at the trucks' height.
        const Vec3 runwayEnd{takeOff.x, level.start.y, takeOff.z};
        if (SegmentHits(level.start, runwayEnd, ground, rules.departureClearance))
            fail(name + " stands in the way of the take-off");
        Vec3 previous = level.start;
        for (std::size_t j = 0; j < level.objectives.size(); ++j) {
            const Vec3 next = level.objectives[j].position;
            // This test keeps the heights, so a leg may cross above the enemy. Over a box whose
            // top is at 4, with a clearance of 10, it must pass higher than 14.
            if (SegmentHits(previous, next, ground, rules.ownLegClearance))
                fail(name + " stands under the leg to objectives[" + std::to_string(j) + "]");
            previous = next;
        }
        // Footprints only, whatever the heights: a circle round the loop against each object.
        const float reach = rules.enemyClearance + 0.5f * std::max(ground.size.x, ground.size.z);
        for (const CrashDef* crash : hazards) {
            // Works on a copy moved to the enemy's height, so the height difference drops out and
            // the hazard itself stays as loaded. A sphere keeps its full radius even if it floats
            // high above. For a 40 by 20 footprint and a clearance of 10, reach is 10 + 20 = 30.
            CrashDef flat = *crash;
            flat.position.y = ground.position.y;
            if (!crash->sphere) flat.size.y = ground.size.y;
            if (PointInside(ground.position, flat, reach))
                fail(name + " drives into the crash object " + crash->reason);
        }
    }
}

// The words of a briefing that promise something of its level: a place it is set
// in, or its sky. The level tool (tools/make_levels.py) sets levels by the same table.
struct Promise {
    // In lower case, because the briefing is lowered before the search.
    std::string_view word;
    std::string_view place;  // empty: the word promises a sky
    // Empty when the word promises a place. Each check skips the rows whose own column is empty,
    // so a row serves one check only.
    std::string_view sky;
};
// clang-format off
constexpr Promise kPromises[] = {
    {"city", "city", ""},           {"towers", "city", ""},        {"rooftops", "city", ""},
    {"bay", "bay", ""},             {"harbour", "harbour", ""},    {"port", "harbour", ""},
    {"coast", "coast", ""},         {"shore", "coast", ""},        {"island", "islands", ""},
    {"sea", "sea", ""},             {"mountain", "mountains", ""}, {"valley", "valley", ""},
    {"airfield", "airfield", ""},   {"runway", "airfield", ""},    {"asteroid", "space", ""},
    {"planet", "space", ""},        {"station", "space", ""},
    {"sunset", "", "sunset"},       {"dusk", "", "sunset"},        {"evening", "", "sunset"},
    {"night", "", "night"},         {"midnight", "", "night"},     {"moonlit", "", "night"},
};
// What may follow a word and still be that word ("islands", "coastal", "seaside"),
// so "search" is no sea and "airport" no port.
constexpr std::string_view kEndings[] = {"", "s", "es", "al", "line", "side"};
// clang-format on

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// `text` is lower case.
bool Names(std::string_view text, std::string_view word) {
    // Going on from at + 1 after a rejected hit lets a later, proper use of the word still count.
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        // The hit must start a word: "night" inside "midnight" is passed over here, which is why
        // "midnight" has its own row.
        if (at > 0 && IsLetter(text[at - 1])) continue;
        std::size_t end = at + word.size();
        while (end < text.size() && IsLetter(text[end])) ++end;
        // What is left of the written word after the match. "shoreline" leaves "line" for "shore"
        // and is accepted; "stationary" leaves "ary" for "station" and is not.
        const std::string_view ending = text.substr(at + word.size(), end - at - word.size());
        if (std::find(std::begin(kEndings), std::end(kEndings), ending) != std::end(kEndings)) return true;
    }
    return false;
}

std::string Lower(std::string text) {
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
    // which a plain char can hold for bytes outside ASCII.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A briefing names a place the level's places leave out.
std::vector<std::string> UnmatchedPlaces(const LevelDef& level) {
    const std::string text = Lower(level.instructions);
    std::vector<std::string> missing;
    for (const Promise& p : kPromises) {
        if (p.place.empty() || !Names(text, p.word)) continue;
        if (std::find(level.places.begin(), level.places.end(), p.place) != level.places.end()) continue;
        // Several words share a place, so a briefing with both "harbour" and "port" reports the
        // harbour once.
        if (std::find(missing.begin(), missing.end(), p.place) == missing.end()) missing.emplace_back(p.place);
    }
    return missing;
}

// The sky a level carries agrees with its mode and with its briefing: a career or
// private-aircraft level may carry its own; the others fly under the player's day
// or night choice (or the storm's, or space), so their briefings promise no hour.
std::vector<std::string> SkyProblems(const ModeDef& mode, const LevelDef& level) {
    const bool ownSky = mode.mode == kCareer || mode.mode == modes::kPrivateAircraft;
    std::vector<std::string> problems;
    if (!level.sky.empty() && !ownSky)
        problems.push_back("sky: " + level.sky + ", but this mode's sky is not the level's");
    const std::string text = Lower(level.instructions);
    for (const Promise& p : kPromises) {
        // An empty level sky equals no sky in the table, so a level without its own sky is
        // reported for each sky its briefing names.
        if (p.sky.empty() || !Names(text, p.word) || level.sky == p.sky) continue;
        const std::string has = level.sky.empty() ? std::string("the scene's") : level.sky;
        const std::string problem =
            "sky: the briefing names the " + std::string(p.sky) + " but the level's sky is " + has;
        // "dusk" and "evening" both lead to the same sunset message, which is kept once.
        if (std::find(problems.begin(), problems.end(), problem) == problems.end()) problems.push_back(problem);
    }
    return problems;
}

// Checks one mode's levels in file order. The order matters for two rules that look back at
// earlier levels: rising points and courses that do not repeat. The remaining rules look at one
// level together with the mode's shared objects and airspace.
std::vector<std::string> CheckMode(const ModeDef& mode, const CourseRules& rules) {
    std::vector<std::string> problems;
    auto fail = [&](const LevelDef& level, std::size_t i, const std::string& what) {
        problems.push_back(Where(mode, level, i) + what);
    };
    const int expected = LevelCountOf(mode.mode);
    if (expected == 0) {
        problems.push_back(mode.file + ": mode " + std::to_string(mode.mode) + " is not a flight mode");
        return problems;
    }
    // A wrong count is reported but does not stop the run; the levels that are there still get
    // checked.
    if (static_cast<int>(mode.levels.size()) != expected) {
        problems.push_back(mode.file + ": " + std::to_string(mode.levels.size()) + " levels, the level list offers " +
                           std::to_string(expected));
    }
    // Starts below zero so that the first level may pay 0 points.
    int lastPoints = -1;
    std::set<std::vector<float>> courses;
    for (std::size_t i = 0; i < mode.levels.size(); ++i) {
        const LevelDef& level = mode.levels[i];
        // The storm variant has no course, so it leaves the loop before the rules that need one.
        // It leaves lastPoints alone too: the level after it is compared with the one before it.
        if (level.stormVariant) {
            if (mode.mode != 1 || i != 1) fail(level, i, "only free-flight level 2 is flown in the storm");
            if (!level.objectives.empty()) fail(level, i, "the storm variant's own object has no course");
            continue;
        }
        if (level.instructions.empty()) fail(level, i, "no instructions");
        if (level.places.empty()) fail(level, i, "places: none; the world would not know where the level is");
        for (const std::string& place : UnmatchedPlaces(level)) {
            fail(level, i, "places: the briefing names the " + place + " but the level is not set there");
        }
        for (const std::string& problem : SkyProblems(mode, level)) fail(level, i, problem);
        // The continue is needed: back() on an empty vector, just below, is undefined.
        if (level.objectives.empty()) {
            fail(level, i, "no objectives");
            continue;
        }
        // The chain: what may come where.
        const bool career = mode.mode == kCareer;
        const std::string& lastKind = level.objectives.back().kind;
        // Covers all but the last objective, which has its own rules below. Writing k + 1 < size
        // avoids subtracting from an unsigned size; a course of one objective skips the loop.
        for (std::size_t k = 0; k + 1 < level.objectives.size(); ++k) {
            const std::string& kind = level.objectives[k].kind;
            if (career ? kind != "Checkpoint" : kind != "Ring") {
                fail(level, i, "objectives[" + std::to_string(k) + "] is a " + kind + " in the middle of the chain");
            }
        }
        if (career) {
            const bool landing = kCareerLandingLevels.count(static_cast<int>(i)) > 0;
            if (landing != level.landing)
                fail(level, i, landing ? "must be a landing level" : "is not a landing level");
            if (lastKind != (landing ? "Parking" : "FinishPoint")) {
                fail(level, i,
                     "the chain ends in a " + lastKind + ", not the " + (landing ? "parking spot" : "finish point"));
            }
        } else {
            if (lastKind != "Ring" && lastKind != "Parking") fail(level, i, "the chain ends in a " + lastKind);
            // Outside career the last objective decides: a parking spot requires the landing flag,
            // and a ring forbids it.
            if ((lastKind == "Parking") != level.landing) fail(level, i, "landing flag and parking spot disagree");
        }
        // Legs: connected (each objective within reach of the one before) and apart.
        Vec3 previous = level.start;
        for (std::size_t k = 0; k < level.objectives.size(); ++k) {
            const float leg = glm::length(level.objectives[k].position - previous);
            if (leg < rules.minLeg || leg > rules.maxLeg) {
                fail(level, i, "leg to objectives[" + std::to_string(k) + "] is " + Format(leg) + " m");
            }
            // Compares with every earlier objective, not just the previous one, so a course that
            // loops back cannot place a ring on an old one. Each pair is seen once.
            for (std::size_t j = 0; j < k; ++j) {
                if (glm::length(level.objectives[k].position - level.objectives[j].position) < kMinObjectiveSpacing) {
                    fail(level, i, "objectives[" + std::to_string(j) + "] and [" + std::to_string(k) + "] overlap");
                }
            }
            const Vec3 rise = level.objectives[k].position - previous;
            // Signed angle above the horizontal: 50 up over 500 along the ground is about 5.7
            // degrees, and the same drop is -5.7. atan2 also copes with a purely vertical leg,
            // giving 90 rather than dividing by zero.
            const float slope = glm::degrees(std::atan2(rise.y, std::hypot(rise.x, rise.z)));
            // A descent has a negative slope, so the sign is turned before comparing. This limit
            // holds on the first leg too, unlike the general slope limit below.
            if (level.objectives[k].kind == "Parking" && -slope > rules.maxGlideSlope) {
                fail(level, i, "the approach to the parking spot falls " + Format(-slope) + " degrees");
            }
            // The first leg starts on the runway, where the climb-out is the aircraft's own.
            if (k > 0 && std::fabs(slope) > rules.maxLegSlope) {
                fail(level, i, "leg to objectives[" + std::to_string(k) + "] climbs " + Format(slope) + " degrees");
            }
            previous = level.objectives[k].position;
        }
        // Crash objects: the level's own and the mode's shared ones.
        std::vector<const CrashDef*> hazards;
        // The level's own objects must go in first: the leg check below tells own from shared by
        // position in this list. The pointers refer into level and mode, which stay unchanged
        // during the check.
        for (const CrashDef& c : level.crash) hazards.push_back(&c);
        for (const CrashDef& c : mode.crashObjects) hazards.push_back(&c);
        previous = level.start;
        const float startYaw = glm::radians(level.startYaw);
        // The point reached after the take-off. Yaw 0 heads along +z and 90 along +x: from the
        // origin at yaw 90, with a length of 300 and a climb of 40, it is (300, 40, 0).
        const Vec3 takeOff = level.start + Vec3(std::sin(startYaw) * rules.departureLength, rules.departureClimb,
                                                std::cos(startYaw) * rules.departureLength);
        for (const CrashDef* crash : hazards) {
            if (PointInside(level.start, *crash, rules.startClearance)) {
                fail(level, i, "starts inside the crash object " + crash->reason);
            }
            if (SegmentHits(level.start, takeOff, *crash, rules.departureClearance)) {
                fail(level, i, "the crash object " + crash->reason + " stands in the way of the take-off");
            }
        }
        for (std::size_t k = 0; k < level.objectives.size(); ++k) {
            const Vec3 next = level.objectives[k].position;
            for (std::size_t h = 0; h < hazards.size(); ++h) {
                const CrashDef& crash = *hazards[h];
                // Indices below level.crash.size() are the level's own objects. They use their own
                // leg clearance, and they alone must also keep turnClearance from the objective.
                const bool own = h < level.crash.size();
                if (SegmentHits(previous, next, crash, own ? rules.ownLegClearance : rules.legClearance)) {
                    fail(level, i,
                         "leg to objectives[" + std::to_string(k) + "] runs through the crash object " + crash.reason);
                }
                if (own && PointInside(next, crash, rules.turnClearance)) {
                    fail(level, i,
                         "objectives[" + std::to_string(k) + "] stands too close to the crash object " + crash.reason);
                }
            }
            previous = next;
        }
        // The clock.
        const float seconds = CourseLength(level) / rules.cruiseSpeed;
        if (career) {
            if (seconds > rules.maxCareerMinutes * 60.0f) fail(level, i, "course takes " + Format(seconds) + " s");
        } else if (level.time < seconds * rules.timeMargin) {
            fail(level, i,
                 "level time " + Format(level.time) + " s is short of " + Format(seconds * rules.timeMargin) +
                     " s for the course at cruise");
        }
        // Equal pay fails as well; points must rise strictly from level to level.
        if (level.points <= lastPoints) fail(level, i, "pays no more than the level before");
        lastPoints = level.points;
        // The objectives' coordinates laid end to end, three per objective. The set compares them
        // exactly and without the start, so the same rings flown from another start are a repeat,
        // while a ring moved slightly makes a new course.
        std::vector<float> key;
        for (const ObjectiveDef& o : level.objectives)
            key.insert(key.end(), {o.position.x, o.position.y, o.position.z});
        if (!courses.insert(key).second) fail(level, i, "repeats another level's course");
        // Shared objects are in this list too, so a wrong name on one of them is reported again
        // for each level that gets this far.
        for (const CrashDef* c : hazards) {
            if (!kCrashReasons.count(c->reason))
                fail(level, i, "crash object named \"" + c->reason + "\" is no crash reason");
        }
        // The airspace: the whole course, its zones and pickups between the walls and under the ceiling.
        if (mode.airspace) {
            const AirspaceDef& a = *mode.airspace;
            // Points on a wall or at the ceiling count as outside. The ground is compared only
            // where the airspace has one. For a zone the caller passes its centre, not its extent.
            auto inside = [&](Vec3 p) {
                return p.x > a.left && p.x < a.right && p.z > a.nearZ && p.z < a.farZ && p.y < a.ceiling &&
                       (!a.hasGround || p.y > a.ground);
            };
            if (!inside(level.start)) fail(level, i, "starts outside the airspace");
            for (std::size_t k = 0; k < level.objectives.size(); ++k) {
                if (!inside(level.objectives[k].position))
                    fail(level, i, "objectives[" + std::to_string(k) + "] is outside the airspace");
            }
            for (std::size_t k = 0; k < level.zones.size(); ++k) {
                if (!inside(level.zones[k].position))
                    fail(level, i, "zones[" + std::to_string(k) + "] is outside the airspace");
            }
        }
        CheckEnemies(level, hazards, takeOff, rules, [&](const std::string& what) { fail(level, i, what); });
        // A zone over an objective would act on every pass through that objective.
        for (std::size_t k = 0; k < level.zones.size(); ++k) {
            const ZoneDef& z = level.zones[k];
            // Dressed as a crash box so that PointInside can be reused. With the margin of 15, a
            // zone 40 wide reaches 35 from its centre, and an objective must be farther than that
            // on at least one axis.
            const CrashDef box{.reason = z.kind, .position = z.position, .size = z.size};
            for (std::size_t j = 0; j < level.objectives.size(); ++j) {
                if (PointInside(level.objectives[j].position, box, kMinObjectiveSpacing * 0.5f))
                    fail(level, i, "zones[" + std::to_string(k) + "] covers objectives[" + std::to_string(j) + "]");
            }
        }
    }
    if (mode.mode != kSpace && mode.airspace && !mode.airspace->hasGround)
        problems.push_back(mode.file + ": the airspace has no ground to crash on");
    // The loop above skips its airspace check when there is none, so the lack is reported once for
    // the mode rather than for each level.
    if (!mode.airspace) problems.push_back(mode.file + ": no airspace");
    return problems;
}

namespace {

// Distance to the nearest point of the segment, not of the endless line: beyond an end it is the
// distance to that end. When a and b coincide it is the distance to a.
float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float dd = glm::dot(ab, ab);
    const float t = dd > 0.0f ? std::clamp(glm::dot(p - a, ab) / dd, 0.0f, 1.0f) : 0.0f;
    return glm::length(a + ab * t - p);
}

// The way a mission is flown: its ring, what it collects in order, its finish.
std::vector<Vec3> MissionPath(const MissionDef& m) {
    // The ring and the finish are always in the path, so a mission with nothing to collect still
    // has one leg.
    std::vector<Vec3> path{m.ring.position};
    path.insert(path.end(), m.collect.begin(), m.collect.end());
    path.push_back(m.finish.position);
    return path;
}

// Every leg of every level's course, from its start.
std::vector<std::pair<Vec3, Vec3>> CourseLegs(const ModeDef& mode) {
    // The legs of all levels go into one list, since a mission must keep clear of each course.
    // Restarting at level.start keeps one level's last objective from being joined to the next
    // level.
    std::vector<std::pair<Vec3, Vec3>> legs;
    for (const LevelDef& level : mode.levels) {
        Vec3 previous = level.start;
        for (const ObjectiveDef& o : level.objectives) {
            legs.emplace_back(previous, o.position);
            previous = o.position;
        }
    }
    return legs;
}

}  // namespace

namespace {

using Fail = std::function<void(const std::string&)>;

// Each leg of one mission: flyable, clear of crash objects and of its red donuts.
void CheckMissionLegs(const ModeDef& mode, const MissionDef& m, const std::vector<Vec3>& path, const CourseRules& rules,
                      const MissionRules& missions, const Fail& fail) {
    // Leg k runs from path[k - 1] to path[k], so leg 1 leaves the start ring. The slope limit
    // holds for that leg as well, unlike the first leg of a level in CheckMode.
    for (std::size_t k = 1; k < path.size(); ++k) {
        const std::string leg = "leg " + std::to_string(k);
        const Vec3 rise = path[k] - path[k - 1];
        const float length = glm::length(rise);
        const float slope = glm::degrees(std::atan2(rise.y, std::hypot(rise.x, rise.z)));
        if (length < rules.minLeg || length > rules.maxLeg) fail(leg + " is " + Format(length) + " m");
        if (std::fabs(slope) > rules.maxLegSlope) fail(leg + " climbs " + Format(slope) + " degrees");
        for (const CrashDef& crash : mode.crashObjects) {
            if (SegmentHits(path[k - 1], path[k], crash, missions.hazardClearance))
                fail(leg + " runs through the crash object " + crash.reason);
        }
        for (const Vec3& red : m.hazards) {
            if (DistanceToSegment(red, path[k - 1], path[k]) < missions.redDonutClearance)
                fail("a red donut stands on " + leg);
        }
    }
}

// A level's flight never opens a briefing or meets a mission's objects, and a
// mission never flies through a level's ring or another mission's start.
void CheckMissionSurroundings(const ModeDef& mode, std::size_t i, const std::vector<Vec3>& path,
                              const std::vector<std::pair<Vec3, Vec3>>& legs, const MissionRules& missions,
                              const Fail& fail) {
    // any_of stops at the first leg that is too near, so a point yields at most one message
    // however many courses pass it.
    for (const Vec3& p : path) {
        const bool near = std::any_of(legs.begin(), legs.end(), [&](const auto& leg) {
            return DistanceToSegment(p, leg.first, leg.second) < missions.courseClearance;
        });
        if (near) fail("stands within " + Format(missions.courseClearance) + " m of a level's course");
    }
    for (std::size_t j = 0; j < mode.missions.size(); ++j) {
        // The mission's own ring is the first point of its path, at distance zero, and would fail
        // every time.
        if (j == i) continue;
        for (std::size_t k = 1; k < path.size(); ++k) {
            if (DistanceToSegment(mode.missions[j].ring.position, path[k - 1], path[k]) < missions.ringClearance)
                fail("leg " + std::to_string(k) + " passes the start ring of missions[" + std::to_string(j) + "]");
        }
    }
    if (!mode.airspace) return;
    const AirspaceDef& a = *mode.airspace;
    for (const Vec3& p : path) {
        // The reverse of the test in CheckMode: a point exactly on a wall or at the ceiling has
        // left the airspace.
        if (p.x <= a.left || p.x >= a.right || p.z <= a.nearZ || p.z >= a.farZ || p.y >= a.ceiling)
            fail("leaves the airspace");
    }
}

}  // namespace

// Stops at once unless there are exactly three missions. A missing start for mission 2 is only
// noted, and the missions are still checked.
std::vector<std::string> CheckMissions(const ModeDef& mode, const CourseRules& rules, const MissionRules& missions) {
    std::vector<std::string> problems;
    if (mode.missions.size() != 3) {
        problems.push_back(mode.file + ": the open world needs its three missions");
        return problems;
    }
    if (!mode.mission2Start) problems.push_back(mode.file + ": mission 2 has no start position");
    // Built once before the loop, as the level courses are the same for each mission.
    const auto legs = CourseLegs(mode);
    for (std::size_t i = 0; i < mode.missions.size(); ++i) {
        const Fail fail = [&](const std::string& what) {
            problems.push_back(mode.file + ": missions[" + std::to_string(i) + "]: " + what);
        };
        const MissionDef& m = mode.missions[i];
        if (m.title.empty() || m.briefing.empty()) fail("needs a title and a briefing");
        const std::vector<Vec3> path = MissionPath(m);
        CheckMissionLegs(mode, m, path, rules, missions, fail);
        CheckMissionSurroundings(mode, i, path, legs, missions, fail);
    }
    return problems;
}

// Gathers the problems of the whole catalogue. A missing mode is reported and the others still
// run; rules that span modes, or belong to the open world alone, come after the loop.
std::vector<std::string> CheckCatalogue(const LevelCatalogue& catalogue, const CourseRules& rules) {
    std::vector<std::string> problems;
    for (int mode = 1; mode <= 6; ++mode) {
        const ModeDef* def = catalogue.Find(mode);
        if (!def) {
            problems.push_back("mode " + std::to_string(mode) + " has no level file");
            continue;
        }
        std::vector<std::string> more = CheckMode(*def, rules);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    // Free-flight level 2 plays the thunderstorm container's second level.
    if (const ModeDef* storm = catalogue.Find(3); storm && storm->levels.size() < 2) {
        problems.push_back(storm->file + ": free-flight level 2 needs thunderstorm level 2");
    }
    // If mode 4 is absent the loop above has already said so, and this block is skipped.
    if (const ModeDef* open = catalogue.Find(4)) {
        if (open->crashObjects.empty())
            problems.push_back(open->file + ": the open world's shared map has no crash objects");
        // Every open-world level is on at once, so one level's crash objects would stand in the others' courses.
        for (const LevelDef& level : open->levels) {
            if (!level.crash.empty())
                problems.push_back(open->file + ": " + level.name + ": crash objects belong to the shared map");
        }
        std::vector<std::string> more = CheckMissions(*open, rules);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

}  // namespace sky::levels
