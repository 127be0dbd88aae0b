#pragma once
#include "platform/animation/controller_data.h"
#include "platform/animation/log_once.h"

namespace hp {

class GameObject;

// Calls the event's method by name on every component of `target` that has
// it, with the event's argument when it has one. Nobody to call, or an
// argument the method cannot take, is logged once.
void sendAnimationEvent(GameObject& target, const AnimationEventData& event, LogOnce& log);

}  // namespace hp
