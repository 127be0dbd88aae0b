/*
 * Paints the simulated ads over the window and turns presses on them into the simulation's
 * actions. Drawing and press handling take their rectangles from the same static functions, so a
 * button is pressed where it is seen as long as both get the same screen size. Both first ask the
 * simulation for a full-screen ad, and banners count only when there is none. The overlay keeps no
 * state: which buttons are offered, and how far an ad has run, is read from the simulation on each
 * call. Positions are pixels with y growing upwards, so the top of the window is the large y.
 */
#include "render/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ad_simulation.h"
#include "render/ui_fonts.h"
#include "render/ui_painter.h"

namespace hp {
namespace {

constexpr glm::vec4 white{1, 1, 1, 1};
// The colour bars of a broadcast test card.
constexpr glm::vec4 bars[] = {{0.75f, 0.75f, 0.75f, 1}, {0.75f, 0.75f, 0, 1}, {0, 0.75f, 0.75f, 1}, {0, 0.75f, 0, 1},
                              {0.75f, 0, 0.75f, 1},     {0.75f, 0, 0, 1},     {0, 0, 0.75f, 1}};

// Density-independent pixels to window pixels, as a phone of this height would scale them.
float dpScale(glm::vec2 screen) { return std::max(1.0f, screen.y / 480.0f); }

void label(UiPainter& painter, const UiFonts& fonts, const Rect& r, const std::string& text, float pixels,
           glm::vec4 color = white) {
    painter.text(r, text, *fonts.forSize(pixels), pixels, TextAnchor::middleCenter, color);
}

bool offers(const std::vector<AdAction>& actions, AdAction action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// Rounds up and stops at zero, so 2.1 seconds left reads "3" and "0" appears only when no time is
// left.
std::string wholeSeconds(double seconds) { return std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.0)))); }

}  // namespace

bool AdOverlay::covering(const AdSimulation& ads) { return ads.showing() != nullptr; }

// Sized from the window's height alone, in the top right corner. The factor 1.3 leaves a gap of
// 0.3 of the button: in a window 1000 pixels high it is 100 pixels wide and ends 30 pixels from
// both edges.
Rect AdOverlay::closeButton(glm::vec2 screen) {
    const float size = screen.y * 0.1f;
    return {screen - glm::vec2(size * 1.3f), glm::vec2(size)};
}

// Bottom right corner, level with the open button on the left. A window 1000 pixels high gives 300
// by 90 pixels with a margin of 40.
Rect AdOverlay::skipButton(glm::vec2 screen) {
    const glm::vec2 size{screen.y * 0.3f, screen.y * 0.09f};
    return {{screen.x - size.x - screen.y * 0.04f, screen.y * 0.04f}, size};
}

Rect AdOverlay::openButton(glm::vec2 screen) {
    const glm::vec2 size{screen.y * 0.3f, screen.y * 0.09f};
    return {{screen.y * 0.04f, screen.y * 0.04f}, size};
}

Rect AdOverlay::bannerRect(const BannerSlot& slot, glm::vec2 screen) {
    // Slot sizes are density-independent. A window 960 pixels high has a scale of 2, so a 320 by
    // 50 slot covers 640 by 100 pixels.
    const float dp = dpScale(screen);
    // A width of zero or less means the whole width of the window, and a height of zero or less
    // falls back to 50.
    const glm::vec2 size{slot.width > 0 ? static_cast<float>(slot.width) * dp : screen.x,
                         static_cast<float>(slot.height > 0 ? slot.height : 50) * dp};
    const float left = 0, centre = (screen.x - size.x) / 2, right = screen.x - size.x;
    const float top = screen.y - size.y, middle = (screen.y - size.y) / 2, bottom = 0;
    const std::string& a = slot.anchor;
    // Stays in use for "bottom" and for an anchor that no branch below knows. For "custom", the
    // slot's y counts window pixels down from the top edge of the window to the top edge of the
    // strip.
    glm::vec2 at{centre, bottom};
    if (a == "top")
        at = {centre, top};
    else if (a == "topLeft")
        at = {left, top};
    else if (a == "topRight")
        at = {right, top};
    else if (a == "bottomLeft")
        at = {left, bottom};
    else if (a == "bottomRight")
        at = {right, bottom};
    else if (a == "center")
        at = {centre, middle};
    else if (a == "custom")
        at = {centre, screen.y - slot.y - size.y};
    return {at, size};
}

void AdOverlay::draw(AdSimulation& ads, glm::vec2 screen, UiPainter& painter, const UiFonts& fonts) const {
    if (const FullScreenAd* ad = ads.showing())
        drawCard(ads, *ad, screen, painter, fonts);
    else
        drawBanners(ads, screen, painter, fonts);
}

void AdOverlay::drawCard(const AdSimulation& ads, const FullScreenAd& ad, glm::vec2 screen, UiPainter& painter,
                         const UiFonts& fonts) const {
    const double shown = ads.secondsShown();
    const double length = AdSimulation::playLength(ad);
    // Taken once, so the status line, the close button and the skip button of this frame agree
    // with each other.
    const std::vector<AdAction> actions = ads.actions();
    const bool closable = offers(actions, AdAction::close);
    painter.fill({glm::vec2(0.0f), screen}, {0.06f, 0.06f, 0.08f, 1});
    const float barWidth = screen.x / static_cast<float>(std::size(bars));
    // The bars fill the upper 45 percent of the card. Each is one pixel wider than its share, so
    // fractional widths leave no gap between neighbours; the next bar paints over the extra pixel.
    for (std::size_t i = 0; i < std::size(bars); ++i)
        painter.fill({{barWidth * static_cast<float>(i), screen.y * 0.55f}, {barWidth + 1, screen.y * 0.45f}}, bars[i]);
    const float h = screen.y;
    label(painter, fonts, {{0, h * 0.36f}, {screen.x, h * 0.14f}}, ad.skippable ? "TEST VIDEO" : "TEST AD", h * 0.11f);
    label(painter, fonts, {{0, h * 0.28f}, {screen.x, h * 0.07f}},
          ad.network + " · " + ad.kind + (ad.unit.empty() ? "" : " · " + ad.unit), h * 0.04f, {0.8f, 0.8f, 0.85f, 1});
    if (ad.skippable) {
        // Capped at 1 because the card can stay up after its play length has passed, and the bar
        // must not run out of its track.
        const float progress = static_cast<float>(std::min(shown / length, 1.0));
        const Rect track{{screen.x * 0.1f, h * 0.2f}, {screen.x * 0.8f, h * 0.02f}};
        painter.fill(track, {0.3f, 0.3f, 0.35f, 1}, h * 0.01f);
        painter.fill({track.min, {track.size.x * progress, track.size.y}}, {0.95f, 0.75f, 0.2f, 1}, h * 0.01f);
    }
    // Being closable, not the clock, switches the wording. With a length of 5 seconds and 2.3
    // shown, 2.7 remain and the text says "3 s".
    const std::string status =
        closable ? (ad.skippable ? "Watched to the end — close the video" : "Close the ad to go on")
                 : (ad.skippable ? "Video ends in " : "You can close this ad in ") + wholeSeconds(length - shown) + " s";
    label(painter, fonts, {{0, h * 0.1f}, {screen.x, h * 0.07f}}, status, h * 0.045f);
    if (closable) {
        const Rect close = closeButton(screen);
        painter.fill(close, {0.85f, 0.15f, 0.15f, 1}, close.size.y * 0.5f);
        label(painter, fonts, close, "X", close.size.y * 0.6f);
    }
    if (offers(actions, AdAction::skip)) {
        const Rect skip = skipButton(screen);
        painter.fill(skip, {0.2f, 0.2f, 0.25f, 0.95f}, skip.size.y * 0.25f);
        label(painter, fonts, skip, "Skip ▶", skip.size.y * 0.5f);
    }
    const Rect open = openButton(screen);
    painter.fill(open, {0.1f, 0.35f, 0.75f, 0.95f}, open.size.y * 0.25f);
    label(painter, fonts, open, "Learn more", open.size.y * 0.45f);
}

void AdOverlay::drawBanners(AdSimulation& ads, glm::vec2 screen, UiPainter& painter, const UiFonts& fonts) const {
    for (const BannerSlot& slot : ads.visibleBanners()) {
        const Rect r = bannerRect(slot, screen);
        painter.fill(r, {0.1f, 0.35f, 0.75f, 0.95f});
        // The accent line along the upper edge is 6 percent of the strip's height, but at least 2
        // pixels so that it stays visible on thin strips.
        const float edge = std::max(2.0f, r.size.y * 0.06f);
        painter.fill({{r.min.x, r.max().y - edge}, {r.size.x, edge}}, {0.95f, 0.75f, 0.2f, 1});
        // The text size is limited by both height and width, so a narrow strip gets smaller
        // letters. At 640 by 100 pixels the limits are 40 and 32, and 32 is used.
        label(painter, fonts, r, "TEST BANNER · " + slot.network + (slot.unit.empty() ? "" : " · " + slot.unit),
              std::min(r.size.y * 0.4f, r.size.x * 0.05f));
    }
}

bool AdOverlay::press(AdSimulation& ads, glm::vec2 point, glm::vec2 screen) const {
    if (ads.showing()) {
        const std::vector<AdAction> actions = ads.actions();
        // Tried in this order, and the first button that is both offered and under the point wins,
        // so one press causes at most one action.
        for (const auto& [action, where] : {std::pair{AdAction::close, closeButton(screen)},
                                            std::pair{AdAction::skip, skipButton(screen)},
                                            std::pair{AdAction::click, openButton(screen)}})
            if (offers(actions, action) && where.contains(point)) {
                ads.act(action);
                break;
            }
        // Reached on a miss as well: the card covers the whole window, and nothing beneath it may
        // receive the press.
        return true;
    }
    const std::vector<BannerSlot> banners = ads.visibleBanners();
    // Runs backwards because later banners are painted over earlier ones, so where two overlap the
    // press goes to the one on top. The index passed on is the position in the list of visible
    // banners.
    for (std::size_t i = banners.size(); i-- > 0;) {
        if (!bannerRect(banners[i], screen).contains(point)) continue;
        ads.clickBanner(i);
        return true;
    }
    return false;
}

}  // namespace hp
