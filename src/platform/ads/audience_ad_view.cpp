/*
 * Registers the banner with the simulation at construction and from then on answers through two
 * lambdas: one gives the current slot, or none while the banner is not visible, and one routes
 * clicks to didClick. Both show overloads end in showAt, which updates the fields the slot is
 * built from.
 */
#include "platform/ads/audience_ad_view.h"

#include "platform/ads/ad_simulation.h"

namespace hp::audience {

AdView::AdView(std::string placement, AdSize size) : Ad(std::move(placement), "banner"), size_(size) {
    AdSimulation::current().addBanner(
        Ref<Object>(this),
        [this]() -> std::optional<BannerSlot> {
            if (!isVisible()) return std::nullopt;
            return BannerSlot{"audience",
                              placementId(),
                              0,
                              heightOf(size_),
                              FieldCodec<AdPosition>::toJson(anchor_).get<std::string>(),
                              static_cast<float>(y_)};
        },
        [this] { route(caller(&Ad::didClick)); });
}

Json AdView::describe() const {
    Json out = Ad::describe();
    out["visible"] = isVisible();
    return out;
}

bool AdView::show(double y) { return showAt(AdPosition::custom, y, Json{{"y", y}}); }

bool AdView::show(AdPosition position) {
    // A custom position keeps the offset of the last show(y).
    return showAt(position, y_, Json{{"position", FieldCodec<AdPosition>::toJson(position)}});
}

bool AdView::showAt(AdPosition anchor, double y, Json detail) {
    record("show", std::move(detail));
    if (!loaded_ || disposed_) return false;
    // A later show only moves the banner: show(10) then show(20) leaves y_ at 20 and raises
    // willLogImpression once.
    const bool firstShow = !shown_;
    shown_ = true;
    anchor_ = anchor;
    y_ = y;
    if (firstShow) raise(caller(&Ad::willLogImpression));
    return true;
}

}  // namespace hp::audience
