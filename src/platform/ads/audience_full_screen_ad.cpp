/*
 * Takes a loaded ad through one showing: show uses up the load, presents the ad and raises the
 * impression. The calls for each possible ending are built beforehand through the virtual
 * endingCalls, and the one list that matches is routed when the ending is known.
 */
#include "platform/ads/audience_full_screen_ad.h"

#include "platform/ads/ad_simulation.h"

namespace hp::audience {

bool FullScreenAd::show() {
    record("show");
    if (!isValid()) return false;
    // Makes isValid false, so a second show returns false unless the ad is loaded again.
    loaded_ = false;
    AdSimulation& sim = AdSimulation::current();
    const AdResult result = sim.outcome("audience", kind()).result;
    // Null when no shared_ptr holds the ad; routeAll then relies on its Ref to notice that it is
    // gone.
    const std::shared_ptr<FullScreenAd> keep = weak_from_this().lock();
    // A call run from the pump may destroy an ad nobody keeps before the next one.
    auto routeAll = [self = Ref<FullScreenAd>(this), keep](const std::vector<std::function<void()>>& calls) {
        for (const auto& call : calls)
            if (FullScreenAd* ad = self.get()) ad->route([call, keep] { call(); });
    };
    auto ended = [routeAll, closed = endingCalls(AdEnding::closed, result),
                  skipped = endingCalls(AdEnding::skipped, result),
                  destroyed = endingCalls(AdEnding::destroyed, result)](AdEnding ending) {
        routeAll(ending == AdEnding::closed ? closed : ending == AdEnding::skipped ? skipped : destroyed);
    };
    auto clicked = [this] { route(caller(&Ad::didClick)); };
    sim.present(::hp::FullScreenAd{"audience", kind(), placementId(), Ref<Object>(this), isSkippable(), ended,
                                   clicked});
    raise(caller(&Ad::willLogImpression));
    return true;
}

std::vector<std::function<void()>> FullScreenAd::endingCalls(AdEnding ending, AdResult) {
    if (ending == AdEnding::destroyed) return {caller(&FullScreenAd::activityDestroyed)};
    return {caller(&FullScreenAd::didClose), caller(&FullScreenAd::activityDestroyed)};
}

}  // namespace hp::audience
