#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

namespace hp {

// Base of everything a weak reference can point at. Each object owns a slot
// in a process-wide table; the slot's generation changes when the object
// dies, so a stale handle is detected instead of dangling.
class Object {
public:
    struct Handle {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;  // 0 never names a live object
        bool operator==(const Handle&) const = default;
    };

    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Handle handle() const { return handle_; }
    // Inline: every use of a weak reference resolves it.
    static Object* resolve(Handle h) {
        const Table& t = table_.table;
        if (h.index >= t.size) return nullptr;
        const Slot& slot = t.slots[h.index];
        return slot.generation == h.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;  // while free: the slot freed before it (0: none)
    };

    // Plain owned storage rather than std::vector: not every standard library
    // we build against (the browser's) can make an empty vector at compile time.
    struct Table {
        std::unique_ptr<Slot[]> slots;  // slot 0, made with the first object, stays empty so a zero handle is null
        std::uint32_t size = 0;
        std::uint32_t capacity = 0;
        std::uint32_t lastFreed = 0;  // 0: no free slot
        std::uint32_t append();
    };

    // Never destroyed: an object owned by another static (an engine kept for a
    // whole run) may be destroyed at exit after any ordinary static of ours.
    // Initialised at compile time, so a resolve tests no first-use guard.
    union ForeverTable {
        Table table;
        constexpr ForeverTable() : table() {}
        ~ForeverTable() {}
    };
    static ForeverTable table_;

    Handle handle_;
};

constinit inline Object::ForeverTable Object::table_;

// A weak reference: reads empty once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) handle_ = static_cast<const Object*>(target)->handle();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Object* o = Object::resolve(handle_);
        if constexpr (std::is_same_v<T, Object>) {
            return o;
        } else {
            return static_cast<T*>(o);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { handle_ = {}; }
    Object::Handle handle() const { return handle_; }

private:
    Object::Handle handle_;
};

}  // namespace hp
