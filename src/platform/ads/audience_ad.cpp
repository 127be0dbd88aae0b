/*
 * Carries the load, callback and disposal steps of simulated Audience Network ads. Answers come
 * back through the AdSimulation pump, then pass through route() to a registered handler or
 * straight to the callback.
 */
#include "platform/ads/audience_ad.h"

#include "platform/ads/ad_simulation.h"

namespace hp::audience {

Ad::Ad(std::string placementId, std::string kind) : placementId_(std::move(placementId)), kind_(std::move(kind)) {}

void Ad::record(std::string op, Json detail) const {
    AdSimulation::current().record(AdCall{"audience", kind_, std::move(op), placementId_, std::move(detail)});
}

void Ad::registerWith(GameObject* object) {
    if (!object) return;
    AdHandler* handler = object->getComponent<AdHandler>();
    handler_ = handler ? handler : object->addComponent<AdHandler>();
    // Stays true after the handler has gone, so route() then drops the call instead of running it
    // directly.
    registered_ = true;
}

void Ad::loadAd() {
    record("load");
    if (disposed_) return;
    AdSimulation& sim = AdSimulation::current();
    const AdOutcome outcome = sim.outcome("audience", kind_);
    const bool fill = sim.fills(outcome);
    loaded_ = false;
    // The fill and its error are settled at load time; later settings do not change a load under
    // way.
    auto answer = fill ? caller(&Ad::didLoad) : caller(&Ad::didFailWithError, outcome.error);
    sim.deliverAfterLoad(outcome, Ref<Object>(this), [this, fill, answer] {
        // The guard covers only a destroyed ad; one disposed while waiting still exists and must
        // stay silent.
        if (disposed_) return;
        loaded_ = fill;
        route(answer);
    });
}

Json Ad::describe() const {
    return Json{{"placement", placementId_}, {"loaded", loaded_}, {"disposed", disposed_}};
}

void Ad::dispose() {
    if (disposed_) return;
    record("dispose");
    disposed_ = true;
    loaded_ = false;
}

void Ad::route(std::function<void()> call) {
    if (!registered_) return call();
    if (AdHandler* handler = handler_.get()) handler->post(std::move(call));
}

void Ad::raise(std::function<void()> call) {
    AdSimulation::current().deliver(Ref<Object>(this), [this, call] { route(call); });
}

}  // namespace hp::audience
