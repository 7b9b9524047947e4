#pragma once

#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/Bindings.h"

namespace sky {

// What a tween moves. Single values (alphas, fill) use the x of from and to.
enum class TweenProperty {
    LocalPosition,
    LocalScale,
    LocalEulerAngles,
    AnchoredPosition,  // of the RectTransform: x, y
    GraphicAlpha,      // of the Image or Text
    ImageFill,
    CanvasGroupAlpha,
};

enum class LoopType { Restart, Yoyo };

// A ready-made animation of one property of its object (or of `target`), from
// `from` to `to` over `duration` seconds after `delay`, eased. `loops` counts the
// plays (-1: forever); a yoyo loop plays every second one backwards. With autoPlay
// it starts before its object's first update. It moves in its own Update, on game
// time (standing still at time scale 0) unless it runs on real time.
class TweenAnimation : public Component {
    SKY_COMPONENT(TweenAnimation)
public:
    static void Reflect(ClassBuilder<TweenAnimation>& c);

    std::string id;
    TweenProperty property = TweenProperty::LocalPosition;
    Ref<GameObject> target;  // empty: its own object
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    bool fromCurrent = false;  // take `from` from the property each time it starts
    float duration = 1.0f;
    float delay = 0.0f;  // before the first play only
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    bool unscaledTime = false;
    std::vector<ActionBinding> onComplete;

    // Plays on from where it stands (starting it when it never ran); a complete
    // tween stays complete.
    void DOPlay();
    void DOPause();
    // From the start, delay included.
    void DORestart();
    // Back to the start value and paused.
    void DORewind();
    // To the end value at once, then the complete actions.
    void DOComplete();
    // Stops where it stands and forgets its progress; DOPlay or DORestart start it anew.
    void DOKill();

    bool IsPlaying() const { return playing_; }
    bool IsComplete() const { return complete_; }
    int completedLoops() const { return loopsDone_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Begin();
    void Advance(float dt);
    void Finish();
    void ApplyProgress(float progress);
    Vec3 Read() const;
    void Write(Vec3 value);
    GameObject* TargetObject() const;

    bool started_ = false;
    bool playing_ = false;
    bool complete_ = false;
    bool reportedMissing_ = false;
    float delayLeft_ = 0.0f;
    float elapsed_ = 0.0f;  // in the current loop
    int loopsDone_ = 0;
    Vec3 start_{0.0f};
};

}  // namespace sky
