#include "platform/object.h"

namespace hp {

Object::Object() {
    Table& t = table_.table;
    if (t.slots.empty()) t.slots.emplace_back();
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
    Table& t = table_.table;
    Slot& slot = t.slots[handle_.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(handle_.index);
}

}  // namespace hp
