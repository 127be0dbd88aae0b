#pragma once
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/animation/controller_data.h"

namespace hp {

// A keyframed track at normalised time t: linear between keys, held before
// the first key and after the last; nothing for an empty track.
std::optional<glm::vec3> sampleTrack(const std::vector<Keyframe>& keys, float t);
std::optional<float> sampleCurve(const std::vector<CurveKey>& keys, float t);

}  // namespace hp
