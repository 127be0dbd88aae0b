#pragma once

namespace hp {

// Bit n of a mask stands for layer n (0-31).
constexpr bool inLayerMask(int layer, int mask) { return ((static_cast<unsigned>(mask) >> (layer & 31)) & 1u) != 0; }

}  // namespace hp
