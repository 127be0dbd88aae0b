#include "platform/object.h"

#include <vector>

namespace hp {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero handle is null
    std::vector<std::uint32_t> free;
};

// Never destroyed: an object owned by another static (an engine kept for a
// whole run) may be destroyed at exit after any ordinary static of ours.
ObjectTable& table() {
    static ObjectTable* const t = new ObjectTable;
    return *t;
}

}  // namespace

Object::Object() {
    ObjectTable& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    handle_ = Handle{index, t.slots[index].generation};
}

Object::~Object() {
    ObjectTable& t = table();
    Slot& slot = t.slots[handle_.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(handle_.index);
}

Object* Object::resolve(Handle h) {
    const ObjectTable& t = table();
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[h.index];
    return slot.generation == h.generation ? slot.object : nullptr;
}

}  // namespace hp
