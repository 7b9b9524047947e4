#pragma once

#include <string>
#include <vector>

#include "scenes/levels/LevelContent.h"

namespace sky::levels {

// What every course must satisfy to be flyable.
struct CourseRules {
    float cruiseSpeed = 50.0f;     // m/s, a typical plane at cruise
    float timeMargin = 1.25f;      // the clock must allow the course at cruise times this
    float startClearance = 10.0f;  // metres between the start and any crash object
    float legClearance = 5.0f;     // metres between a straight leg and any crash object
    // A level's own hazards: metres from every leg (wider than the widest aircraft)
    // and from every objective, where the aircraft turn.
    float ownLegClearance = 25.0f;
    float turnClearance = 90.0f;
    // Straight ahead of the start an aircraft takes off and climbs before it can
    // turn: that stretch keeps this clear of every crash object.
    float departureLength = 600.0f;
    float departureClimb = 60.0f;
    float departureClearance = 20.0f;
    float maxGlideSlope = 6.0f;  // degrees down from the objective before a parking spot
    float maxLegSlope = 10.0f;   // degrees up or down between objectives, for the weakest climber
    float minLeg = 40.0f;
    float maxLeg = 2500.0f;
    float maxCareerMinutes = 10.0f;  // career clocks do not run out; the course should still be short
    // Ground enemies: the footprint a truck or turret adds round its loop, and the
    // room that footprint keeps from crash objects.
    float enemyFootprint = 20.0f;
    float enemyClearance = 20.0f;
};

// What the open world's missions keep clear of, in metres.
struct MissionRules {
    float hazardClearance = 25.0f;    // crash objects, from every leg
    float redDonutClearance = 40.0f;  // a mission's red donuts, from its own legs
    float courseClearance = 80.0f;    // every level's course, from the rings and the objects
    float ringClearance = 120.0f;     // the other missions' start rings, from every leg
};

// The number of levels each mode's level list offers.
int LevelCountOf(int mode);

// Flight distance from the start through every objective in order.
float CourseLength(const LevelDef& level);
bool SegmentHits(Vec3 a, Vec3 b, const CrashDef& crash, float margin);
bool PointInside(Vec3 p, const CrashDef& crash, float margin);

// Every problem of the catalogue, each "file: Level3: what is wrong"; empty when all courses hold.
std::vector<std::string> CheckCatalogue(const LevelCatalogue& catalogue, const CourseRules& rules = {});
std::vector<std::string> CheckMode(const ModeDef& mode, const CourseRules& rules = {});
// The open world's three missions: flyable legs, clear of hazards, of the levels'
// courses and of one another's start rings.
std::vector<std::string> CheckMissions(const ModeDef& mode, const CourseRules& rules = {},
                                       const MissionRules& missions = {});

}  // namespace sky::levels
