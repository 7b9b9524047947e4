/*
 * Gathers frame times and drawing costs into two tallies, one for the whole run and one for the
 * current section. Starting a section turns the finished one into a line of text and clears its
 * tally, so only the run and the current section keep bins. Summaries are worked out from the bins
 * on request and change nothing.
 */
#include "engine/base/FrameLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sky {

void FrameLog::Tally::Add(double s, std::uint32_t draws, std::uint32_t tris) {
    const double ms = std::max(0.0, s * 1000.0);
    // 16.67 ms lands in bin 166; the clamp sends long frames to the last bin.
    const auto bin = std::min(kBins - 1, static_cast<std::size_t>(ms * 10.0));
    ++bins[bin];
    // The first frame is taken even at zero length, and a tie keeps the earlier frame.
    if (s > longest || frames == 0) {
        longest = s;
        longestFrame = frames;
    }
    ++frames;
    seconds += s;
    drawCalls += draws;
    triangles += tris;
    mostDrawCalls = std::max(mostDrawCalls, draws);
    mostTriangles = std::max(mostTriangles, tris);
}

FrameSummary FrameLog::Tally::Summary() const {
    FrameSummary out;
    out.frames = frames;
    if (frames == 0) return out;
    // The bin's middle stands for its frames.
    auto quantile = [&](double q) {
        // The rank is rounded up: of 10 frames, the 95th percentile is the 10th shortest and the
        // median the 5th.
        const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(frames)));
        std::size_t seen = 0;
        for (std::size_t i = 0; i < kBins; ++i) {
            seen += bins[i];
            if (seen >= std::max<std::size_t>(rank, 1)) return (static_cast<double>(i) + 0.5) / 10.0;
        }
        return longest * 1000.0;
    };
    out.medianMs = quantile(0.5);
    out.p95Ms = quantile(0.95);
    for (std::size_t i = 0; i < kBins; ++i) {
        // Bin 331 begins at 33.1 ms and bin 1001 at 100.1 ms.
        if (i >= 331) out.over33 += bins[i];
        if (i >= 1001) out.over100 += bins[i];
    }
    out.longestMs = longest * 1000.0;
    out.longestFrame = longestFrame;
    // Frames over total time, not a mean of rates: 10 ms and 30 ms give 2 / 0.04 = 50 fps.
    out.meanFps = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
    out.meanDrawCalls = drawCalls / static_cast<double>(frames);
    out.meanTriangles = triangles / static_cast<double>(frames);
    out.mostDrawCalls = mostDrawCalls;
    out.mostTriangles = mostTriangles;
    return out;
}

void FrameLog::Add(double seconds, std::uint32_t drawCalls, std::uint32_t triangles) {
    run_.Add(seconds, drawCalls, triangles);
    if (skipNext_) {
        skipNext_ = false;
        return;
    }
    section_.Add(seconds, drawCalls, triangles);
}

void FrameLog::BeginSection(std::string name) {
    // The old section must be described before its name and tally are replaced; one without a name
    // or counted frames leaves no line.
    if (!sectionName_.empty() && section_.frames > 0) ended_.push_back(Describe("in " + sectionName_, Section()));
    sectionName_ = std::move(name);
    section_ = Tally{};
    skipNext_ = true;
}

std::vector<std::string> FrameLog::Lines() const {
    std::vector<std::string> lines = ended_;
    if (!sectionName_.empty() && section_.frames > 0) lines.push_back(Describe("in " + sectionName_, Section()));
    lines.push_back(Describe("of the run", Run()));
    return lines;
}

std::string FrameLog::Describe(const std::string& what, const FrameSummary& s) {
    char line[400];
    std::snprintf(line, sizeof line,
                  "Frames %s: %zu frames, %.1f fps, median %.1f ms, 95th percentile %.1f ms, %zu over 33 ms, "
                  "%zu over 100 ms, longest %.1f ms (frame %zu); draw calls %.0f (most %u), triangles %.0f (most %u)",
                  what.c_str(), s.frames, s.meanFps, s.medianMs, s.p95Ms, s.over33, s.over100, s.longestMs,
                  s.longestFrame, s.meanDrawCalls, s.mostDrawCalls, s.meanTriangles, s.mostTriangles);
    return line;
}

}  // namespace sky
