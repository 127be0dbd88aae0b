#pragma once

namespace hp {

// Whether a query reports trigger colliders; the engine's default ignores them.
enum class QueryTriggerInteraction { ignore, collide };

}  // namespace hp
