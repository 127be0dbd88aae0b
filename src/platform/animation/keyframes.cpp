#include "platform/animation/keyframes.h"

#include <algorithm>

#include "platform/game_math.h"

namespace hp {

std::optional<glm::vec3> sampleTrack(const std::vector<Keyframe>& keys, float t) {
    if (keys.empty()) return std::nullopt;
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Keyframe& before = *(after - 1);
    return lerp(before.value, after->value, (t - before.time) / (after->time - before.time));
}

}  // namespace hp
