/*
 * Hands out and recycles the slots behind weak handles. Construction takes the most recently freed
 * slot or appends a new one; destruction empties the slot, moves its generation on and pushes it
 * onto the free list.
 */
#include "platform/object.h"

#include <algorithm>

namespace hp {

std::uint32_t Object::Table::append() {
    if (size == capacity) {
        capacity = std::max<std::uint32_t>(64, capacity * 2);
        auto grown = std::make_unique<Slot[]>(capacity);
        std::copy(slots.get(), slots.get() + size, grown.get());
        slots = std::move(grown);
    }
    slots[size] = Slot{};
    return size++;
}

Object::Object() {
    Table& t = table_.table;
    if (t.size == 0) t.append();
    std::uint32_t index = t.lastFreed;
    if (index != 0) {
        t.lastFreed = t.slots[index].nextFree;
    } else {
        index = t.append();
    }
    t.slots[index].object = this;
    handle_ = Handle{index, t.slots[index].generation};
}

Object::~Object() {
    Table& t = table_.table;
    Slot& slot = t.slots[handle_.index];
    slot.object = nullptr;
    // On wraparound 0 is skipped, because a default handle carries generation 0.
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = t.lastFreed;
    t.lastFreed = handle_.index;
}

}  // namespace hp
