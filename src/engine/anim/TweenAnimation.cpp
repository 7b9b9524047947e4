/*
 * Moves one property of an object from a start value to `to`, frame by frame. Begin sets up a run
 * and writes its first value; Update then feeds the frame's time to Advance, which spends the
 * delay, counts loops and hands a progress of 0 to 1 to ApplyProgress, which eases it and passes
 * the value to Write. Finish ends a run, reached from Advance or from DOComplete. The started,
 * playing and complete flags are shared by all of these and decide what each DO call does.
 */
#include "engine/anim/TweenAnimation.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace sky {

void TweenAnimation::Reflect(ClassBuilder<TweenAnimation>& c) {
    c.Action("DOPlay", &TweenAnimation::DOPlay);
    c.Action("DOPause", &TweenAnimation::DOPause);
    c.Action("DORestart", &TweenAnimation::DORestart);
    c.Action("DORewind", &TweenAnimation::DORewind);
    c.Action("DOComplete", &TweenAnimation::DOComplete);
    c.Action("DOKill", &TweenAnimation::DOKill);
    c.Field("id", &TweenAnimation::id);
    c.Field("duration", &TweenAnimation::duration);
    c.Field("delay", &TweenAnimation::delay);
    c.Field("loops", &TweenAnimation::loops);
    c.Field("playing", &TweenAnimation::playing_);
    c.Field("target", &TweenAnimation::target);
}

void TweenAnimation::Awake() { engine().tweens().Register(*this); }
void TweenAnimation::OnDestroy() { engine().tweens().Unregister(*this); }

void TweenAnimation::Start() {
    // A tween already begun by an earlier DOPlay or DORestart keeps its progress, because Begin
    // has set started_.
    if (autoPlay && !started_) DORestart();
}

void TweenAnimation::DOPlay() {
    // Only Begin and DOKill clear complete_, so a finished tween needs a restart, rewind or kill
    // before it plays again.
    if (complete_) return;
    if (!started_) Begin();
    playing_ = true;
}

void TweenAnimation::DOPause() { playing_ = false; }

void TweenAnimation::DORestart() {
    Begin();
    playing_ = true;
}

void TweenAnimation::DORewind() {
    Begin();
    playing_ = false;
}

void TweenAnimation::DOComplete() {
    // Finish interpolates from start_, which Begin sets, so a tween that never ran has to begin
    // first.
    if (!started_) Begin();
    Finish();
}

void TweenAnimation::DOKill() {
    playing_ = false;
    started_ = false;
    complete_ = false;
}

void TweenAnimation::Begin() {
    // Sampled before ApplyProgress writes below, then kept for the whole run, so each loop
    // interpolates from the same value.
    start_ = fromCurrent ? Read() : from;
    started_ = true;
    complete_ = false;
    delayLeft_ = delay;
    elapsed_ = 0.0f;
    loopsDone_ = 0;
    // Written at once rather than after the delay, so the property waits at progress 0.
    ApplyProgress(0.0f);
}

void TweenAnimation::Update() {
    if (!playing_) return;
    Advance(unscaledTime ? engine().time().unscaledDeltaTime() : engine().time().deltaTime());
}

void TweenAnimation::Advance(float dt) {
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // Time left over from the delay goes into the first loop: with 0.5 s left and a dt of 0.7,
        // delayLeft_ becomes -0.2 and dt 0.2.
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    const int plays = loops < 0 ? -1 : std::max(loops, 1);
    // Without this branch an endless tween of zero length would never leave the loop below, as
    // subtracting 0 does not shrink elapsed_.
    if (duration <= 0.0f) {
        if (plays < 0) {
            ApplyProgress(1.0f);  // an endless tween of no length just holds its end
        } else {
            Finish();
        }
        return;
    }
    elapsed_ += dt;
    // One long frame can span several loops: with duration 1, 3 loops and elapsed_ 2.5, two loops
    // are counted and progress is 0.5.
    while (elapsed_ >= duration) {
        if (plays >= 0 && loopsDone_ + 1 >= plays) {
            Finish();
            return;
        }
        elapsed_ -= duration;
        ++loopsDone_;
    }
    ApplyProgress(elapsed_ / duration);
}

void TweenAnimation::Finish() {
    const int plays = loops < 0 ? 1 : std::max(loops, 1);
    // ApplyProgress reads the parity of loopsDone_, so it must hold the last loop's index here: a
    // yoyo of 2 loops gets 1, plays backwards and evaluates the ease at 0. The full count is
    // stored only afterwards.
    loopsDone_ = plays - 1;
    elapsed_ = duration;
    ApplyProgress(1.0f);
    loopsDone_ = plays;
    playing_ = false;
    complete_ = true;
    // Comes last so that an action calling DORestart on this tween does not have its new state
    // overwritten.
    InvokeBindings(onComplete, ActionArg{}, *this);
}

void TweenAnimation::ApplyProgress(float progress) {
    // Yoyo plays odd loops backwards, mirroring the ease.
    const bool backwards = loopType == LoopType::Yoyo && loopsDone_ % 2 == 1;
    const float eased = Evaluate(ease, backwards ? 1.0f - progress : progress);
    Write(start_ + (to - start_) * eased);
}

GameObject* TweenAnimation::TargetObject() const { return target ? target.Get() : &gameObject(); }

Vec3 TweenAnimation::Read() const {
    GameObject* object = TargetObject();
    if (!object) return from;
    switch (property) {
        case TweenProperty::LocalPosition:
            return object->transform().localPosition();
        case TweenProperty::LocalScale:
            return object->transform().localScale();
        case TweenProperty::LocalEulerAngles:
            return object->transform().localEulerAngles();
        case TweenProperty::AnchoredPosition:
            if (auto* rt = object->GetComponent<RectTransform>()) return Vec3(rt->anchoredPosition, 0.0f);
            break;
        case TweenProperty::GraphicAlpha:
            if (auto* g = object->GetComponent<Graphic>()) return Vec3(g->alpha(), 0.0f, 0.0f);
            break;
        case TweenProperty::ImageFill:
            if (auto* i = object->GetComponent<Image>()) return Vec3(i->fillAmount(), 0.0f, 0.0f);
            break;
        case TweenProperty::CanvasGroupAlpha:
            if (auto* g = object->GetComponent<CanvasGroup>()) return Vec3(g->alpha, 0.0f, 0.0f);
            break;
    }
    return from;
}

void TweenAnimation::Write(Vec3 v) {
    GameObject* object = TargetObject();
    if (!object) return;  // the target is gone: nothing left to move
    Transform& t = object->transform();
    bool found = true;
    switch (property) {
        case TweenProperty::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case TweenProperty::LocalScale:
            t.SetLocalScale(v);
            break;
        case TweenProperty::LocalEulerAngles:
            t.SetLocalEulerAngles(v);
            break;
        case TweenProperty::AnchoredPosition:
            if (auto* rt = object->GetComponent<RectTransform>(); (found = rt != nullptr))
                rt->anchoredPosition = Vec2(v);
            break;
        case TweenProperty::GraphicAlpha:
            if (auto* g = object->GetComponent<Graphic>(); (found = g != nullptr)) g->SetAlpha(v.x);
            break;
        case TweenProperty::ImageFill:
            if (auto* i = object->GetComponent<Image>(); (found = i != nullptr)) i->SetFillAmount(v.x);
            break;
        case TweenProperty::CanvasGroupAlpha:
            if (auto* g = object->GetComponent<CanvasGroup>(); (found = g != nullptr)) g->alpha = v.x;
            break;
    }
    // Write runs on each playing frame, so a missing component is logged once per tween.
    if (!found && !reportedMissing_) {
        reportedMissing_ = true;
        engine().log().Error("TweenAnimation '" + id + "' on '" + gameObject().Path() + "': '" + object->Path() +
                             "' has nothing to animate");
    }
}

}  // namespace sky
