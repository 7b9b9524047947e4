#pragma once

#include "engine/core/Engine.h"

namespace sky {

// An object whose first appearance completes challenge 5.
class CompleteChalllenge : public Component {
    SKY_COMPONENT(CompleteChalllenge)
public:
    static void Reflect(ClassBuilder<CompleteChalllenge>& c);

    static constexpr int kChallenge = 5;

    void Start() override;
};

}  // namespace sky
