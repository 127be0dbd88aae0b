/*
 * Holds a four-channel float colour that is opaque white by default.
 */
#pragma once

namespace hp {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    // Exact float comparison, with no tolerance for rounding.
    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Differs from black() only in alpha.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace hp
