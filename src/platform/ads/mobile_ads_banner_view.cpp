/*
 * Registers the banner with the simulation, which asks the first lambda for a slot and gets none
 * while the banner is not visible. Visibility is worked out from the loaded, hidden and destroyed
 * flags, so show and hide merely set one of them.
 */
#include "platform/ads/mobile_ads_banner_view.h"

#include "platform/ads/ad_simulation.h"

namespace hp::mobileads {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : Ad(std::move(unitId), "banner"), size_(size), position_(position) {
    AdSimulation::current().addBanner(
        Ref<Object>(this),
        [this]() -> std::optional<BannerSlot> {
            if (!isVisible()) return std::nullopt;
            return BannerSlot{"admob",
                              adUnitId(),
                              size_.width,
                              size_.height,
                              FieldCodec<AdPosition>::toJson(position_).get<std::string>(),
                              0};
        },
        [this] { clicked(); });
}

Json BannerView::loadDetail() const {
    return Json{{"size", size_.name}, {"position", FieldCodec<AdPosition>::toJson(position_)}};
}

Json BannerView::describe() const {
    Json out = Ad::describe();
    out.update(loadDetail());
    out["visible"] = isVisible();
    return out;
}

void BannerView::show() {
    record("show");
    hidden_ = false;
}

void BannerView::hide() {
    record("hide");
    // Hiding before a load fills keeps the banner off screen until show.
    hidden_ = true;
}

// The player follows the banner out of the game and comes back.
void BannerView::clicked() {
    // Each raiser checks destroyed_ again, so a handler that destroys the banner stops the
    // remaining events.
    for (AdEventHandler* event : {&onAdOpening, &onAdLeavingApplication, &onAdClosed}) raiser (*event)();
}

}  // namespace hp::mobileads
