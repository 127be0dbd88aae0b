/*
 * Applies the engine's component macro to Counter, outside its header.
 */
#include "support/counting_component.h"

namespace hp::testing {
HP_COMPONENT(Counter);
}  // namespace hp::testing
