#pragma once

namespace sky::desktop {

// Picks the share of the window the 3D world is drawn at from the frame times:
// a step down when frames keep missing the budget, a step back up once they are
// well inside it again. Waits between steps so one hitch does not flicker the
// resolution.
class ResolutionGovernor {
public:
    static constexpr float kBudget = 1.0f / 60.0f;
    static constexpr float kStep = 0.1f;
    static constexpr float kLowest = 0.5f;

    // One frame's seconds; returns the scale to draw the next frame at.
    float Add(float seconds) {
        average_ = frames_ == 0 && sinceChange_ == 0 ? seconds : average_ * 0.9f + seconds * 0.1f;
        ++frames_;
        ++sinceChange_;
        if (average_ > kBudget * 1.1f && sinceChange_ >= 30 && scale_ > kLowest) {
            scale_ = scale_ - kStep < kLowest ? kLowest : scale_ - kStep;
            sinceChange_ = 0;
        } else if (average_ < kBudget * 0.6f && sinceChange_ >= 120 && scale_ < 1.0f) {
            scale_ = scale_ + kStep > 1.0f ? 1.0f : scale_ + kStep;
            sinceChange_ = 0;
        }
        return scale_;
    }
    float scale() const { return scale_; }

private:
    float scale_ = 1.0f;
    float average_ = 0.0f;
    int frames_ = 0;
    int sinceChange_ = 0;
};

}  // namespace sky::desktop
