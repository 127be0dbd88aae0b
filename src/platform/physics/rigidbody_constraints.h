/*
 * Defines the axis locks of a rigid body as bit flags, with helpers to combine and test them and
 * the names that reflection uses.
 */
#pragma once
#include <string_view>
#include <utility>

#include "platform/reflect.h"

namespace hp {

// Axes a rigid body may not move along or turn about (world axes).
enum class RigidbodyConstraints : int {
    none = 0,
    // The flags start at bit 1, so freezePosition is 2 + 4 + 8 = 14, freezeRotation is 16 + 32 +
    // 64 = 112 and freezeAll is 126. Scene files can hold these numbers, so changing a value
    // changes what saved scenes mean.
    freezePositionX = 1 << 1,
    freezePositionY = 1 << 2,
    freezePositionZ = 1 << 3,
    freezeRotationX = 1 << 4,
    freezeRotationY = 1 << 5,
    freezeRotationZ = 1 << 6,
    freezePosition = freezePositionX | freezePositionY | freezePositionZ,
    freezeRotation = freezeRotationX | freezeRotationY | freezeRotationZ,
    freezeAll = freezePosition | freezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

// One shared flag is enough: freezeRotationX against freezeRotation is 16 & 112 = 16, hence true.
// With `none` on either side the result is false.
constexpr bool hasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

// Combinations other than these travel through scene files as their number.
template <>
struct EnumNames<RigidbodyConstraints> {
    static constexpr std::pair<std::string_view, RigidbodyConstraints> list[] = {
        {"none", RigidbodyConstraints::none},
        {"freezePositionX", RigidbodyConstraints::freezePositionX},
        {"freezePositionY", RigidbodyConstraints::freezePositionY},
        {"freezePositionZ", RigidbodyConstraints::freezePositionZ},
        {"freezeRotationX", RigidbodyConstraints::freezeRotationX},
        {"freezeRotationY", RigidbodyConstraints::freezeRotationY},
        {"freezeRotationZ", RigidbodyConstraints::freezeRotationZ},
        {"freezePosition", RigidbodyConstraints::freezePosition},
        {"freezeRotation", RigidbodyConstraints::freezeRotation},
        {"freezeAll", RigidbodyConstraints::freezeAll},
    };
};

}  // namespace hp
