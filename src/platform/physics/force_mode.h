#pragma once

namespace hp {

// How a force is applied: `force` and `acceleration` act over the next
// fixed step, `impulse` and `velocityChange` at once; `acceleration` and
// `velocityChange` ignore the mass.
enum class ForceMode { force, acceleration, impulse, velocityChange };

}  // namespace hp
