#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handles.h"

namespace sky {

class Engine;
class TweenAnimation;

// Ready-made animations by id: every TweenAnimation that has been awoken and not
// destroyed, so a call reaches the ones on inactive objects too (they move again when
// their object is shown). Each call returns how many animations it reached.
class Tweens {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    int RestartAll(std::string_view id);
    int PauseAll(std::string_view id);
    int PlayAll(std::string_view id);
    int RewindAll(std::string_view id);
    int KillAll(std::string_view id);
    std::vector<TweenAnimation*> WithId(std::string_view id) const;

    // Called by TweenAnimation itself.
    void Register(TweenAnimation& tween);
    void Unregister(const TweenAnimation& tween);

private:
    template <class Fn>
    int ForEach(std::string_view id, Fn&& fn);

    Engine& engine_;
    std::vector<Ref<TweenAnimation>> tweens_;
};

}  // namespace sky
