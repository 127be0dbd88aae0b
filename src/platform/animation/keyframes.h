#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/animation/controller_data.h"

namespace hp {

// Where the last look-up of a track found its key: playback moves forward a
// little each frame, so the next look-up starts there instead of searching.
using KeyCursor = std::uint32_t;

// A keyframed track at normalised time t: linear between keys, held before
// the first key and after the last; nothing for an empty track. The cursor
// only speeds the look-up up: any value gives the same answer.
std::optional<glm::vec3> sampleTrack(const std::vector<Keyframe>& keys, float t, KeyCursor& cursor);
std::optional<float> sampleCurve(const std::vector<CurveKey>& keys, float t, KeyCursor& cursor);

}  // namespace hp
