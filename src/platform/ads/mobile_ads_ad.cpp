/*
 * Records each load and destroy with the simulation and reports load outcomes through the ad's
 * events. The outcome is fixed when loadAd is called, but a fill sets loaded_ and fires its event
 * only on delivery.
 */
#include "platform/ads/mobile_ads_ad.h"

#include "platform/ads/ad_simulation.h"

namespace hp::mobileads {

Ad::Ad(std::string adUnitId, std::string kind) : adUnitId_(std::move(adUnitId)), kind_(std::move(kind)) {}

void Ad::record(std::string op, Json detail) const {
    AdSimulation::current().record(AdCall{"admob", kind_, std::move(op), adUnitId_, std::move(detail)});
}

void Ad::loadAd(const AdRequest& request) {
    Json detail = loadDetail();
    detail["extras"] = request.extras();
    record("load", std::move(detail));
    if (destroyed_) return;
    AdSimulation& sim = AdSimulation::current();
    const AdOutcome outcome = sim.outcome("admob", kind_);
    const bool fill = sim.fills(outcome);
    // A reload withdraws the earlier fill at once; the ad counts as not loaded until the new one
    // arrives.
    loaded_ = false;
    sim.deliverAfterLoad(outcome, Ref<Object>(this), [this, fill, error = outcome.error] {
        // The ad may have been destroyed between the request and its delivery.
        if (destroyed_) return;
        loaded_ = fill;
        if (fill)
            onAdLoaded.invoke(Ref<Object>(this), EventArgs{});
        else
            onAdFailedToLoad.invoke(Ref<Object>(this), AdFailedToLoadEventArgs(error));
    });
}

Json Ad::describe() const { return Json{{"unit", adUnitId_}, {"loaded", loaded_}, {"destroyed", destroyed_}}; }

void Ad::destroy() {
    record("destroy");
    destroyed_ = true;
    loaded_ = false;
}

std::function<void()> Ad::raiser(AdEventHandler& event) {
    return [self = Ref<Object>(this), this, &event] {
        // `self` has to be tested first, since destroyed_ is read through a plain `this`.
        if (self && !destroyed_) event.invoke(self, EventArgs{});
    };
}

void Ad::raise(AdEventHandler& event) { AdSimulation::current().deliver(Ref<Object>(this), raiser(event)); }

}  // namespace hp::mobileads
