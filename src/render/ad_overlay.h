#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "platform/ui/rect.h"

namespace hp {

class AdSimulation;
struct BannerSlot;
struct FullScreenAd;
class UiFonts;
class UiPainter;

// The simulated ads on screen. A full-screen ad is a test card over
// everything: an interstitial counts down, then offers its close button; a
// rewarded video plays for a while with a skip button, then offers close.
// Either way closing is the SDK's close. Banners are strips at their positions;
// pressing one is the SDK's banner click.
class AdOverlay {
public:
    static constexpr double interstitialSeconds = 3.0;
    static constexpr double videoSeconds = 5.0;

    // While a full-screen ad shows, it takes every press.
    static bool covering(const AdSimulation& ads);
    void draw(AdSimulation& ads, glm::vec2 screen, UiPainter& painter, const UiFonts& fonts, double now);
    // A press at `point` (pixels, origin bottom-left); true when an ad took it.
    bool press(AdSimulation& ads, glm::vec2 point, glm::vec2 screen, double now);

    // Where the parts sit, in pixels.
    static Rect closeButton(glm::vec2 screen);
    static Rect skipButton(glm::vec2 screen);
    static Rect bannerRect(const BannerSlot& slot, glm::vec2 screen);

private:
    // How long the ad on screen has shown; the clock restarts for each new one,
    // told apart by its place, its name, and the screen having been clear between.
    double shownFor(const FullScreenAd& ad, double now);
    bool canClose(const FullScreenAd& ad, double now);
    void drawCard(const FullScreenAd& ad, glm::vec2 screen, UiPainter& painter, const UiFonts& fonts, double now);
    void drawBanners(AdSimulation& ads, glm::vec2 screen, UiPainter& painter, const UiFonts& fonts);

    const FullScreenAd* seen_ = nullptr;
    std::string seenName_;
    double shownAt_ = 0;
};

}  // namespace hp
