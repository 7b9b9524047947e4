/*
 * Gives objects slots in a growing table, reusing the most recently freed slot first through a
 * list linked by nextFree and ended by UINT32_MAX.
 */
#include "engine/core/Handles.h"

namespace sky {

ObjectId HandleTable::Add(Object* object) {
    std::uint32_t index;
    if (freeHead_ != UINT32_MAX) {
        index = freeHead_;
        freeHead_ = slots_[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = object;
    ++live_;
    return ObjectId{index, slots_[index].generation};
}

void HandleTable::Remove(ObjectId id) {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    // Makes every outstanding copy of the id stale, so a repeated Remove does nothing; wrapping
    // skips 0, the null generation.
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = freeHead_;
    freeHead_ = id.index;
    --live_;
}

}  // namespace sky
