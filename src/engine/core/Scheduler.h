#pragma once

#include <cstdint>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handles.h"
#include "engine/core/Routine.h"

namespace sky {

class Component;
class Engine;
struct ActionInfo;

// Delayed calls and parked routines. Both are kept in pools addressed by index
// plus generation, with min-heaps by due time; cancelled or stopped entries are
// skipped lazily when they come up, so scheduling and cancelling stay O(log n).
class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Delayed calls (game time).
    void Invoke(Component& target, const ActionInfo& action, double delay, double repeat);
    void CancelInvokes(Component& target, std::string_view action);  // empty: all of them
    bool IsInvoking(const Component& target, std::string_view action) const;
    void RunDueCalls();

    // Routines.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(Component& owner);
    bool IsRunning(RoutineId id) const;

    // Called by the awaiters.
    void Park(RoutineId id, const wait::Awaiter& awaiter);

    void RunFixedStepRoutines();
    void RunDueRoutines();
    void RunEndOfFrameRoutines();

    std::size_t PendingCalls() const { return liveCalls_; }
    std::size_t LiveRoutines() const { return liveRoutines_; }

private:
    struct Call {
        ObjectId target;
        const ActionInfo* action = nullptr;
        double due = 0.0;
        double repeat = -1.0;  // < 0: once
        std::uint32_t generation = 1;
        bool alive = false;
        std::uint32_t nextFree = UINT32_MAX;
        std::uint32_t ownerSlot = 0;  // position in the target's list, for O(1) removal
    };
    struct RoutineSlot {
        Routine::Handle handle;
        ObjectId owner;
        std::uint32_t generation = 1;
        bool alive = false;
        bool stopRequested = false;
        int parkedFrame = 0;
        std::function<bool()> condition;
        bool wantWhen = true;
        std::uint32_t nextFree = UINT32_MAX;
    };
    struct Due {
        double at;
        std::uint64_t seq;
        std::uint32_t index;
        std::uint32_t generation;
        bool operator>(const Due& o) const { return at != o.at ? at > o.at : seq > o.seq; }
    };
    using DueHeap = std::priority_queue<Due, std::vector<Due>, std::greater<Due>>;
    struct Ticket {
        std::uint32_t index;
        std::uint32_t generation;
    };

    void FreeCall(std::uint32_t index);
    RoutineSlot* Slot(RoutineId id);
    void Resume(RoutineId id);
    void Destroy(RoutineId id);
    void RunList(std::vector<Ticket>& list, bool checkFrame);
    void RunHeap(DueHeap& heap, double now);

    Engine& engine_;
    std::vector<Call> calls_;
    std::uint32_t freeCall_ = UINT32_MAX;
    std::size_t liveCalls_ = 0;
    DueHeap callHeap_;

    std::vector<RoutineSlot> routines_;
    std::uint32_t freeRoutine_ = UINT32_MAX;
    std::size_t liveRoutines_ = 0;
    DueHeap gameWaits_;
    DueHeap realWaits_;
    std::vector<Ticket> nextFrame_;
    std::vector<Ticket> endOfFrame_;
    std::vector<Ticket> fixedStep_;
    std::vector<Ticket> conditions_;
    RoutineId running_;
    std::uint64_t seq_ = 0;
};

}  // namespace sky
