#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace sky {

class Object;

// Index plus generation: a slot reused by a later object gets a new generation,
// so a handle to the old one can never reach the new one. Generation 0 is null.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// The engine's one table of live objects and components.
class HandleTable {
public:
    ObjectId Add(Object* object);
    void Remove(ObjectId id);
    Object* Get(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    std::size_t LiveCount() const { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };
    std::vector<Slot> slots_;
    std::uint32_t freeHead_ = UINT32_MAX;
    std::size_t live_ = 0;
};

// Common base of game objects and components: what a handle can point at.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId Id() const { return id_; }
    const HandleTable* Handles() const { return handles_; }

private:
    friend class Engine;
    friend class GameObject;
    ObjectId id_;
    const HandleTable* handles_ = nullptr;
};

// A handle to an engine object or component. Reads as empty once the object is
// destroyed, so "if it still exists" is `if (ref)`. Never store a raw pointer
// across frames; store a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            table_ = object->Handles();
            id_ = object->Id();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (!table_) return nullptr;
        return static_cast<T*>(table_->Get(id_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // A handle of a derived type, empty when the object is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    const HandleTable* table_ = nullptr;
    ObjectId id_;
};

}  // namespace sky
