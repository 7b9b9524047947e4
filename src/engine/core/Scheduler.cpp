/*
 * Runs delayed calls and coroutines for components. Invoke puts a call into a pool and a heap, and
 * RunDueCalls fires what has come due. Start runs a routine up to its first wait; the awaiter then
 * calls Park, which files it in a heap or list, and the matching Run method resumes it from there.
 * Heap entries and tickets carry an index and a generation, so those left over from a freed slot
 * no longer match and are dropped. One counter, seq_, keeps entries with equal due times in the
 * order they were added.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace sky {

void Routine::promise_type::unhandled_exception() {
    // The game does not use exceptions; one escaping a routine is a bug to see at once.
    std::fputs("skyborne: exception escaped a routine\n", stderr);
    // Returning from here would let the coroutine go on to its final suspend point as if it had
    // finished normally.
    std::terminate();
}

// Relies on Start having filled in the promise before the first resume, since a routine's first
// wait already lands here.
void wait::Awaiter::await_suspend(Routine::Handle handle) {
    handle.promise().scheduler->Park(handle.promise().id, *this);
}

// Start took the frames over from their Routine objects, so those still alive must be destroyed
// here.
Scheduler::~Scheduler() {
    for (RoutineSlot& slot : routines_) {
        if (slot.alive && slot.handle) slot.handle.destroy();
    }
}

// ---- delayed calls ---------------------------------------------------------

void Scheduler::Invoke(Component& target, const ActionInfo& action, double delay, double repeat) {
    std::uint32_t index;
    // A reused slot keeps the generation that FreeCall raised, so heap entries of its former call
    // cannot fire the new one.
    if (freeCall_ != UINT32_MAX) {
        index = freeCall_;
        freeCall_ = calls_[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(calls_.size());
        calls_.emplace_back();
    }
    Call& call = calls_[index];
    call.target = target.Id();
    call.action = &action;
    // A negative delay counts as zero. The clock is game time, so at time 10 a delay of 2 comes
    // due at 12 however long a pause lasts.
    call.due = engine_.time().time() + std::max(0.0, delay);
    call.repeat = repeat;
    call.alive = true;
    ++liveCalls_;
    call.ownerSlot = static_cast<std::uint32_t>(target.invokes_.size());
    target.invokes_.push_back(index);
    callHeap_.push(Due{call.due, seq_++, index, call.generation});
}

void Scheduler::FreeCall(std::uint32_t index) {
    Call& call = calls_[index];
    if (!call.alive) return;
    if (auto* target = static_cast<Component*>(engine_.handles().Get(call.target))) {
        // Swap-remove: the order of a component's pending calls does not matter.
        auto& list = target->invokes_;
        // With a list of 4, 7, 9, freeing call 4 moves 9 into position 0 and leaves 9, 7. The
        // moved call must learn its new position, or its own removal would hit the wrong element.
        const std::uint32_t moved = list.back();
        list[call.ownerSlot] = moved;
        calls_[moved].ownerSlot = call.ownerSlot;
        list.pop_back();
    }
    call.alive = false;
    call.action = nullptr;
    // This outdates the entry still in callHeap_: one pushed with generation 3 no longer matches a
    // slot at 4.
    if (++call.generation == 0) call.generation = 1;
    call.nextFree = freeCall_;
    freeCall_ = index;
    --liveCalls_;
}

void Scheduler::CancelInvokes(Component& target, std::string_view action) {
    // Works on a copy because FreeCall reorders and shortens the target's own list.
    const std::vector<std::uint32_t> mine = target.invokes_;
    for (std::uint32_t index : mine) {
        if (action.empty() || calls_[index].action->name == action) FreeCall(index);
    }
}

bool Scheduler::IsInvoking(const Component& target, std::string_view action) const {
    for (std::uint32_t index : target.invokes_) {
        if (action.empty() || calls_[index].action->name == action) return true;
    }
    return false;
}

void Scheduler::RunDueCalls() {
    const double now = engine_.time().time();
    while (!callHeap_.empty() && callHeap_.top().at <= now) {
        const Due due = callHeap_.top();
        callHeap_.pop();
        Call& call = calls_[due.index];
        // Cancelled calls leave their heap entry behind; this is where it is thrown away.
        if (!call.alive || call.generation != due.generation) continue;
        auto* target = static_cast<Component*>(engine_.handles().Get(call.target));
        if (!target) {
            FreeCall(due.index);
            continue;
        }
        // Read before FreeCall, which clears the field.
        const ActionInfo* action = call.action;
        if (call.repeat >= 0.0) {
            // A zero rate would fire forever within one frame; one call per frame at most.
            call.due += std::max(call.repeat, 1e-6);
            // A call due at 1.0 with a repeat of 0.5 next comes due at 1.5, so small delays do not
            // add up. If now is already 3.0, the missed repeats are dropped and the rhythm
            // restarts just after 3.0.
            if (call.due <= now) call.due = now + 1e-6;
            callHeap_.push(Due{call.due, seq_++, due.index, call.generation});
        } else {
            FreeCall(due.index);
        }
        // Runs last because the action may schedule or cancel calls. That can grow calls_ and
        // leave the call reference dangling, so nothing may use it after this line. A repeat that
        // cancels itself here makes the entry just pushed stale.
        action->invoke(*target, ActionArg{});
    }
}

// ---- routines --------------------------------------------------------------

RoutineId Scheduler::Start(Component& owner, Routine routine) {
    // Takes the frame out of the Routine, whose destructor would otherwise destroy it when this
    // method returns.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    std::uint32_t index;
    if (freeRoutine_ != UINT32_MAX) {
        index = freeRoutine_;
        freeRoutine_ = routines_[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(routines_.size());
        routines_.emplace_back();
    }
    RoutineSlot& slot = routines_[index];
    slot.handle = handle;
    slot.owner = owner.Id();
    slot.alive = true;
    slot.stopRequested = false;
    ++liveRoutines_;
    const RoutineId id{index, slot.generation};
    // Both fields must be set before Resume, because await_suspend reads them at the first wait.
    handle.promise().scheduler = this;
    handle.promise().id = id;
    owner.routines_.push_back(id);
    // The body first runs here, up to its first wait. A routine that finishes without waiting is
    // destroyed at once, and the id returned is then already dead. The slot reference must not be
    // used afterwards, as the pool may have grown.
    Resume(id);
    return id;
}

// The pointer is good only until routines_ grows, so look it up again after running any routine.
Scheduler::RoutineSlot* Scheduler::Slot(RoutineId id) {
    if (id.index >= routines_.size()) return nullptr;
    RoutineSlot& slot = routines_[id.index];
    return slot.alive && slot.generation == id.generation ? &slot : nullptr;
}

bool Scheduler::IsRunning(RoutineId id) const {
    return id.index < routines_.size() && routines_[id.index].alive && routines_[id.index].generation == id.generation;
}

void Scheduler::Destroy(RoutineId id) {
    RoutineSlot* slot = Slot(id);
    if (!slot) return;
    if (running_ == id) {
        // Cannot free the frame we are executing in; Resume frees it when it returns.
        slot->stopRequested = true;
        return;
    }
    if (auto* owner = static_cast<Component*>(engine_.handles().Get(slot->owner))) {
        auto& list = owner->routines_;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
    }
    // The slot is cleared and put on the free list before the frame goes, since destructors of the
    // routine's locals run inside destroy and may call back into the scheduler.
    Routine::Handle handle = slot->handle;
    slot->handle = {};
    slot->condition = nullptr;
    slot->alive = false;
    // Generation 0 means no routine in RoutineId, so a wrapped counter skips to 1.
    if (++slot->generation == 0) slot->generation = 1;
    slot->nextFree = freeRoutine_;
    freeRoutine_ = id.index;
    --liveRoutines_;
    handle.destroy();
}

void Scheduler::Stop(RoutineId id) { Destroy(id); }

void Scheduler::StopAll(Component& owner) {
    // Copied because Destroy erases from the owner's list.
    const std::vector<RoutineId> mine = owner.routines_;
    for (RoutineId id : mine) Destroy(id);
}

void Scheduler::Resume(RoutineId id) {
    RoutineSlot* slot = Slot(id);
    if (!slot) return;
    // A routine may start another, which nests a second Resume. When A starts B, running_ goes
    // from A to B and back to A.
    const RoutineId outer = running_;
    running_ = id;
    slot->handle.resume();
    running_ = outer;
    slot = Slot(id);  // the pool may have grown while it ran
    // A routine that stopped itself runs on to its next wait or its end and is freed here. Any
    // ticket it parked on the way is outdated by the new generation.
    if (slot && (slot->stopRequested || slot->handle.done())) Destroy(id);
}

void Scheduler::Park(RoutineId id, const wait::Awaiter& awaiter) {
    RoutineSlot* slot = Slot(id);
    if (!slot) return;
    const Ticket ticket{id.index, id.generation};
    // RunList and RunHeap compare this with the current frame to hold back routines parked in the
    // same frame.
    slot->parkedFrame = engine_.time().frameCount();
    switch (awaiter.kind) {
        case wait::Kind::GameSeconds:
            gameWaits_.push(Due{engine_.time().time() + awaiter.seconds, seq_++, id.index, id.generation});
            break;
        case wait::Kind::RealSeconds:
            realWaits_.push(Due{engine_.time().unscaledTime() + awaiter.seconds, seq_++, id.index, id.generation});
            break;
        case wait::Kind::NextFrame:
            nextFrame_.push_back(ticket);
            break;
        case wait::Kind::EndOfFrame:
            endOfFrame_.push_back(ticket);
            break;
        case wait::Kind::FixedStep:
            fixedStep_.push_back(ticket);
            break;
        case wait::Kind::Condition:
            slot->condition = awaiter.condition;
            slot->wantWhen = awaiter.wantWhen;
            conditions_.push_back(ticket);
            break;
    }
}

void Scheduler::RunList(std::vector<Ticket>& list, bool checkFrame) {
    if (list.empty()) return;
    std::vector<Ticket> ready;
    // Swapping the list out means a routine that waits again while this runs lands in the next
    // pass, not in this one.
    ready.swap(list);
    const int frame = engine_.time().frameCount();
    for (const Ticket& t : ready) {
        const RoutineId id{t.index, t.generation};
        RoutineSlot* slot = Slot(id);
        if (!slot) continue;
        // A routine parked in frame 7 is put back by a pass in frame 7 and can resume from frame 8
        // on.
        if (checkFrame && slot->parkedFrame >= frame) {
            list.push_back(t);  // a wait never ends in the frame it began
            continue;
        }
        if (slot->condition) {
            if (slot->condition() != slot->wantWhen) {
                list.push_back(t);
                continue;
            }
            // Must be cleared before resuming: the test above applies to every list, so a leftover
            // condition would also hold back a later NextFrame wait.
            slot->condition = nullptr;
        }
        Resume(id);
    }
}

void Scheduler::RunHeap(DueHeap& heap, double now) {
    const int frame = engine_.time().frameCount();
    std::vector<Due> later;
    while (!heap.empty() && heap.top().at <= now) {
        const Due due = heap.top();
        heap.pop();
        const RoutineId id{due.index, due.generation};
        RoutineSlot* slot = Slot(id);
        if (!slot) continue;
        if (slot->parkedFrame >= frame) {
            // Set aside until the loop ends; pushed back at once, the entry would be on top again
            // and the loop would not finish.
            later.push_back(due);
            continue;
        }
        Resume(id);
    }
    for (const Due& d : later) heap.push(d);
}

void Scheduler::RunFixedStepRoutines() { RunList(fixedStep_, false); }

// Routines resumed by an earlier line may park in a list run by a later one. The frame check keeps
// them there until the next frame.
void Scheduler::RunDueRoutines() {
    RunHeap(gameWaits_, engine_.time().time());
    RunHeap(realWaits_, engine_.time().unscaledTime());
    RunList(nextFrame_, true);
    RunList(conditions_, true);
}

// No frame check here, so a routine that parks during a frame can resume at the end of that same
// frame. The fixed step pass works alike.
void Scheduler::RunEndOfFrameRoutines() { RunList(endOfFrame_, false); }

}  // namespace sky
