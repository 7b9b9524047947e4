#pragma once

namespace sky {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// The eased progress for t in 0..1: 0 at 0 and 1 at 1; back and elastic eases go
// beyond 0..1 in between.
float Evaluate(Ease ease, float t);

}  // namespace sky
