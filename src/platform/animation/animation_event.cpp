/*
 * Picks the components that will hear an event, then calls them in a second pass. The method is
 * looked up by name through each component's type, and the form that takes the argument wins over
 * the one that takes none.
 */
#include "platform/animation/animation_event.h"

#include <utility>
#include <vector>

#include "platform/game_object.h"

namespace hp {
namespace {

// With an argument, a method taking it is preferred; one taking none still hears the event.
const MethodInfo* receiverMethod(const TypeInfo& type, const AnimationEventData& event) {
    if (!event.arg.value.is_null())
        if (const MethodInfo* m = type.findMethod(event.method, 1)) return m;
    return type.findMethod(event.method, 0);
}

}  // namespace

void sendAnimationEvent(GameObject& target, const AnimationEventData& event, LogOnce& log) {
    // Gathered before any call, since a receiver may add or remove components while they are being
    // walked; the Ref shows whether one is still there.
    std::vector<std::pair<Ref<Component>, const MethodInfo*>> receivers;
    for (const auto& c : target.components())
        if (const MethodInfo* m = receiverMethod(c->type(), event)) receivers.emplace_back(c.get(), m);
    if (receivers.empty())
        return log.write("event:" + event.method,
                         "AnimationEvent \"" + event.method + "\" on " + target.path() + " has no receiver");
    for (const auto& [ref, method] : receivers) {
        Component* c = ref.get();
        if (!c) continue;  // freed by an earlier receiver
        try {
            method->call(c, method->arity == 0 ? Json::array() : Json::array({event.arg.value}));
        } catch (const ReflectError& e) {
            // The component type is part of the key, so two types that reject the same event are
            // logged separately.
            log.write("event-arg:" + c->type().name + "." + event.method, "AnimationEvent \"" + event.method +
                                                                              "\" on " + target.path() + ": " +
                                                                              c->type().name + ": " + e.what());
        }
    }
}

}  // namespace hp
