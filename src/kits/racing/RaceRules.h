#pragma once

#include <array>
#include <string_view>

#include "engine/render/Color.h"

// The racing kit's numbers: the road, the four race modes and the three looks.
namespace sky::racing {

// The modes as the race controller reports them.
enum class RaceMode { OneWay = 0, TwoWay = 1, TimeAttack = 2, Bomb = 3 };
inline constexpr int kModeCount = 4;
inline constexpr int kEnvironmentCount = 3;

// Layers the kit puts its bodies on.
inline constexpr int kTrafficCarLayer = 12;  // "TrafficCar"
inline constexpr int kRaceCarLayer = 13;
inline constexpr int kBarrierLayer = 14;

// The road: four lanes on a straight endless strip along +z, made of segments that
// are moved ahead once the car has left them behind.
inline constexpr int kLanes = 4;
inline constexpr float kLaneWidth = 3.5f;
inline constexpr float kRoadHalfWidth = kLaneWidth * kLanes * 0.5f;
inline constexpr float kSegmentLength = 50.0f;
inline constexpr int kSegments = 10;
inline constexpr float kKmh = 3.6f;  // m/s to km/h

constexpr float LaneCentre(int lane) { return (static_cast<float>(lane) - (kLanes - 1) * 0.5f) * kLaneWidth; }

struct ModeRules {
    std::string_view name;
    bool oncoming;          // the two left lanes drive towards the player
    float cruiseKmh;        // what automatic acceleration holds at the start
    float cruiseGainPerKm;  // km/h added to it per km driven
    float maxKmh;
    float trafficGap;       // metres of road per traffic car, on average
    float startTime;        // time attack: seconds on the clock at the start
    float checkpointEvery;  // time attack: metres between checkpoints
    float checkpointBonus;  // time attack: seconds a checkpoint adds
    float bombKmh;          // bomb: below this speed the bomb loses health
    float bombDrainPerSecond;
};

// clang-format off
inline constexpr std::array<ModeRules, kModeCount> kModeRules{{
    // name          oncoming cruise gain  max  gap  time  every  bonus bomb  drain
    {"ONE WAY",      false,   90,    12,   200, 22,  0,    0,     0,    0,    0},
    {"TWO WAY",      true,    85,    10,   190, 20,  0,    0,     0,    0,    0},
    {"TIME ATTACK",  false,   100,   12,   210, 24,  45,   600,   12,   0,    0},
    {"BOMB",         false,   105,   10,   200, 28,  0,    0,     0,    70,   5},
}};
// clang-format on

// Scoring, per second or per event.
inline constexpr float kScorePerMetre = 1.0f;
inline constexpr float kHighSpeedKmh = 120.0f;  // above it the high-speed bonus runs
inline constexpr float kHighSpeedPerSecond = 40.0f;
inline constexpr float kOppositePerSecond = 60.0f;  // driving in an oncoming lane
inline constexpr float kNearMissGap = 1.8f;         // metres of clear air beside a car passed
inline constexpr float kComboWindow = 3.0f;         // seconds a combo waits for the next near miss
inline constexpr float kNearMissPoints = 50.0f;     // times the combo count
inline constexpr int kScorePerCoin = 20;            // a race pays its score / this in coins

struct Look {
    std::string_view name;
    Color skyTop, skyHorizon, ground;
    Color verge;  // the land beside the road
    Color ambient;
    float sun;  // sun intensity
    bool stars;
    bool lamps;                // street lamps glow along the road
    std::string_view scenery;  // the named shape beside the road
    Color sceneryColor;
};

// clang-format off
inline constexpr std::array<Look, kEnvironmentCount> kLooks{{
    {"DAY",    Color::Hex(0x3A78D0FF), Color::Hex(0xCFE3F5FF), Color::Hex(0x4E7A3AFF), Color::Hex(0x4F8A3CFF),
     Color::Hex(0x7A808AFF), 1.1f, false, false, "tree",     Color::Hex(0x3F7F35FF)},
    {"NIGHT",  Color::Hex(0x070B1CFF), Color::Hex(0x1B2440FF), Color::Hex(0x10141CFF), Color::Hex(0x1C2A1EFF),
     Color::Hex(0x2A3048FF), 0.25f, true, true,   "building", Color::Hex(0x3A4460FF)},
    {"DESERT", Color::Hex(0x5A8FD8FF), Color::Hex(0xF3D9A8FF), Color::Hex(0xC9A36AFF), Color::Hex(0xD8B677FF),
     Color::Hex(0x8A7A66FF), 1.3f, false, false, "mountain", Color::Hex(0xB07A48FF)},
}};
// clang-format on

// Which way the traffic in a lane drives: +1 with the player, -1 towards him.
constexpr int LaneDirection(const ModeRules& rules, int lane) { return rules.oncoming && lane < kLanes / 2 ? -1 : 1; }

}  // namespace sky::racing
