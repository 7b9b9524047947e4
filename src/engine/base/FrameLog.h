#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sky {

// The distribution of frame times, so a player's report and a benchmark read the
// same figures. Times go into 0.1 ms bins up to 1 s (one bin beyond for longer
// frames), so a day of play costs the same memory as a minute.
struct FrameSummary {
    std::size_t frames = 0;
    double medianMs = 0.0;
    double p95Ms = 0.0;
    std::size_t over33 = 0;   // frames longer than 33 ms (below 30 fps)
    std::size_t over100 = 0;  // hitches a player sees
    double longestMs = 0.0;
    std::size_t longestFrame = 0;  // its position in the section, from 0
    double meanFps = 0.0;
    double meanDrawCalls = 0.0;
    double meanTriangles = 0.0;
    std::uint32_t mostDrawCalls = 0;
    std::uint32_t mostTriangles = 0;
};

class FrameLog {
public:
    // One frame: its wall time and what its drawing cost.
    void Add(double seconds, std::uint32_t drawCalls = 0, std::uint32_t triangles = 0);
    // Frames from now on count for a new section (a scene) as well as for the run.
    // The first frame of a section (the load) is left out of its figures.
    void BeginSection(std::string name);

    FrameSummary Run() const { return run_.Summary(); }
    FrameSummary Section() const { return section_.Summary(); }
    const std::string& sectionName() const { return sectionName_; }
    // "Frames in NAME: ..." for every section ended so far, then the run's line.
    std::vector<std::string> Lines() const;

    static std::string Describe(const std::string& what, const FrameSummary& summary);

private:
    static constexpr std::size_t kBins = 10001;  // 0.1 ms each; the last holds everything past 1 s
    struct Tally {
        std::array<std::uint32_t, kBins> bins{};
        std::size_t frames = 0;
        double seconds = 0.0;
        double longest = 0.0;
        std::size_t longestFrame = 0;
        double drawCalls = 0.0;
        double triangles = 0.0;
        std::uint32_t mostDrawCalls = 0;
        std::uint32_t mostTriangles = 0;
        void Add(double s, std::uint32_t draws, std::uint32_t tris);
        FrameSummary Summary() const;
    };

    Tally run_;
    Tally section_;
    std::string sectionName_;
    bool skipNext_ = false;
    std::vector<std::string> ended_;
};

}  // namespace sky
