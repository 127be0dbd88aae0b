#pragma once
#include <glm/vec2.hpp>

#include "platform/ui/rect.h"

namespace hp {

class AdSimulation;
struct BannerSlot;
struct FullScreenAd;
class UiFonts;
class UiPainter;

// The simulated ads on screen. A full-screen ad is a test card over
// everything: an interstitial counts down, then offers its close button; a
// video plays with a skip button, then offers close. Each card has a button
// that follows the ad. Banners are strips at their positions. Every button is
// the simulation's own action, the one the console's `ads` op takes.
class AdOverlay {
public:
    // While a full-screen ad shows, it takes every press.
    static bool covering(const AdSimulation& ads);
    void draw(AdSimulation& ads, glm::vec2 screen, UiPainter& painter, const UiFonts& fonts) const;
    // A press at `point` (pixels, origin bottom-left); true when an ad took it.
    bool press(AdSimulation& ads, glm::vec2 point, glm::vec2 screen) const;

    // Where the parts sit, in pixels.
    static Rect closeButton(glm::vec2 screen);
    static Rect skipButton(glm::vec2 screen);
    static Rect openButton(glm::vec2 screen);
    static Rect bannerRect(const BannerSlot& slot, glm::vec2 screen);

private:
    void drawCard(const AdSimulation& ads, const FullScreenAd& ad, glm::vec2 screen, UiPainter& painter,
                  const UiFonts& fonts) const;
    void drawBanners(AdSimulation& ads, glm::vec2 screen, UiPainter& painter, const UiFonts& fonts) const;
};

}  // namespace hp
