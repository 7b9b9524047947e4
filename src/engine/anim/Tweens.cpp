/*
 * Keeps a list of the tweens that registered themselves and applies one operation to those sharing
 * an id. Each of the group calls goes through ForEach, which collects the matches with WithId and
 * then runs the operation on them in registration order.
 */
#include "engine/anim/Tweens.h"

#include <algorithm>

#include "engine/anim/TweenAnimation.h"

namespace sky {

Tweens::~Tweens() = default;

template <class Fn>
int Tweens::ForEach(std::string_view id, Fn&& fn) {
    // A copy: a tween's actions may create or destroy tweens.
    const std::vector<TweenAnimation*> matching = WithId(id);
    for (TweenAnimation* t : matching) fn(*t);
    // Counts matches, not effects: a completed tween that DOPlay leaves alone is included.
    return static_cast<int>(matching.size());
}

int Tweens::RestartAll(std::string_view id) {
    return ForEach(id, [](TweenAnimation& t) { t.DORestart(); });
}
int Tweens::PauseAll(std::string_view id) {
    return ForEach(id, [](TweenAnimation& t) { t.DOPause(); });
}
int Tweens::PlayAll(std::string_view id) {
    return ForEach(id, [](TweenAnimation& t) { t.DOPlay(); });
}
int Tweens::RewindAll(std::string_view id) {
    return ForEach(id, [](TweenAnimation& t) { t.DORewind(); });
}
int Tweens::KillAll(std::string_view id) {
    return ForEach(id, [](TweenAnimation& t) { t.DOKill(); });
}

std::vector<TweenAnimation*> Tweens::WithId(std::string_view id) const {
    std::vector<TweenAnimation*> out;
    for (const Ref<TweenAnimation>& ref : tweens_) {
        if (TweenAnimation* t = ref.Get(); t && t->id == id) out.push_back(t);
    }
    return out;
}

void Tweens::Register(TweenAnimation& tween) {
    // Empty references are dropped on each registration, but duplicates are not checked: a tween
    // registered twice would be returned twice by WithId.
    std::erase_if(tweens_, [](const Ref<TweenAnimation>& r) { return !r; });
    tweens_.emplace_back(tween);
}

void Tweens::Unregister(const TweenAnimation& tween) {
    std::erase_if(tweens_, [&](const Ref<TweenAnimation>& r) { return !r || r.Get() == &tween; });
}

}  // namespace sky
