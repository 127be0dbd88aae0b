#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/component.h"

namespace hp {

// What dynamic_cast answers for a component, kept per (concrete class,
// target) pair: look-ups by type run every frame, and a cast walks the class
// tree each time. The answer depends on the concrete class alone, so the
// first cast of a pair decides it for every later one.
class ComponentCasts {
public:
    enum Verdict : std::int8_t { unknown = 0, yes = 1, no = -1 };

    // A number per concrete class, for Component::classIndex.
    static std::uint32_t classIndexOf(const TypeInfo& type);
    static std::uint32_t newTarget();
    template <class T>
    static std::uint32_t targetOf() {
        static const std::uint32_t target = newTarget();
        return target;
    }
    static std::uint32_t targetOf(const TypeInfo& type);

    static Verdict& verdict(std::uint32_t classIndex, std::uint32_t target) {
        std::vector<Verdict>& row = rows_[classIndex];
        if (target >= row.size()) row.resize(target + 1, unknown);
        return row[target];
    }
    // type.isInstance(&c), from the table.
    static bool isInstance(const Component& c, const TypeInfo& type, std::uint32_t target);

private:
    static inline std::vector<std::vector<Verdict>> rows_;  // per class index, per target
};

// dynamic_cast<T*>(c), from the table when T is a component class.
template <class T>
T* componentCast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        ComponentCasts::Verdict& v = ComponentCasts::verdict(c->classIndex(), ComponentCasts::targetOf<T>());
        if (v == ComponentCasts::unknown) v = dynamic_cast<T*>(c) ? ComponentCasts::yes : ComponentCasts::no;
        return v == ComponentCasts::yes ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace hp
