#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace sky::desktop {

// Picks the share of the window the 3D world is drawn at from the frame times.
// Frames that keep missing the budget bring it down at once by as much as the
// miss asks for (a pixel's cost goes with the square of the share); frames well
// inside the budget for a while bring it back a step at a time. It judges by the
// median of the frames since its last change, so one hitch does not flicker the
// resolution and the frames drawn before a change do not count after it.
class ResolutionGovernor {
public:
    static constexpr float kBudget = 1.0f / 60.0f;
    static constexpr float kStep = 0.1f;  // the most a step up changes
    static constexpr float kLowest = 0.5f;
    static constexpr int kWait = 12;    // frames at one share before it is judged
    static constexpr int kWaitUp = 90;  // frames well inside the budget before a step up

    // One frame's seconds; returns the scale to draw the next frame at.
    float Add(float seconds) {
        recent_[static_cast<std::size_t>(count_ % kWait)] = seconds;
        ++count_;
        if (count_ < kWait) return scale_;
        std::array<float, kWait> sorted = recent_;
        std::nth_element(sorted.begin(), sorted.begin() + kWait / 2, sorted.end());
        const float median = sorted[kWait / 2];
        if (median > kBudget * 1.1f && scale_ > kLowest) {
            // At least a small step, at most a large one: the rest of the frame does
            // not shrink with the pixels.
            const float wanted = scale_ * std::sqrt(kBudget / median);
            Change(std::clamp(wanted, scale_ - 0.25f, scale_ - 0.05f));
        } else if (median < kBudget * 0.6f && scale_ < 1.0f) {
            if (++inside_ >= kWaitUp / kWait)
                Change(scale_ + kStep);
            else
                count_ = 0;  // judge the next stretch on its own
        } else {
            inside_ = 0;
            count_ = 0;
        }
        return scale_;
    }
    float scale() const { return scale_; }

private:
    void Change(float scale) {
        scale_ = std::clamp(std::round(scale * 20.0f) / 20.0f, kLowest, 1.0f);
        count_ = 0;
        inside_ = 0;
    }

    float scale_ = 1.0f;
    std::array<float, kWait> recent_{};
    int count_ = 0;   // frames since the last change or judgement
    int inside_ = 0;  // stretches in a row well inside the budget
};

}  // namespace sky::desktop
