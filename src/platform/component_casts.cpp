/*
 * Hands out the row and column numbers of the cast table and fills its cells on demand. Rows stand
 * for concrete classes and columns for cast targets.
 */
#include "platform/component_casts.h"

#include <unordered_map>

#include "platform/reflect.h"

namespace hp {
namespace {

std::unordered_map<const TypeInfo*, std::uint32_t>& classIndices() {
    // Allocated once and not deleted, so the map can still be used while other statics are being
    // destroyed.
    static auto* const indices = new std::unordered_map<const TypeInfo*, std::uint32_t>;
    return *indices;
}

std::unordered_map<const TypeInfo*, std::uint32_t>& typeTargets() {
    static auto* const targets = new std::unordered_map<const TypeInfo*, std::uint32_t>;
    return *targets;
}

std::uint32_t targetCount = 0;

}  // namespace

std::uint32_t ComponentCasts::classIndexOf(const TypeInfo& type) {
    // The new number is the current row count, so its row must be appended at once to keep the two
    // in step.
    auto [it, added] = classIndices().try_emplace(&type, static_cast<std::uint32_t>(rows_.size()));
    if (added) rows_.emplace_back();
    return it->second;
}

// Targets named by a template type and by a TypeInfo draw on this same counter, so their columns
// cannot collide.
std::uint32_t ComponentCasts::newTarget() { return targetCount++; }

std::uint32_t ComponentCasts::targetOf(const TypeInfo& type) {
    auto [it, added] = typeTargets().try_emplace(&type, 0);
    if (added) it->second = newTarget();
    return it->second;
}

bool ComponentCasts::isInstance(const Component& c, const TypeInfo& type, std::uint32_t target) {
    if (&c.type() == &type) return true;
    Verdict& v = verdict(c.classIndex(), target);
    if (v == unknown) v = type.isInstance(&c) ? yes : no;
    return v == yes;
}

}  // namespace hp
