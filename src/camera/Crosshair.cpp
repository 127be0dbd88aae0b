/*
 * Runs two separate animations from update(): an ease of the spread and a timed spin. The public
 * calls move nothing themselves; they set a target, a timer and flags that the next update picks
 * up. stepSpread() works out the new spread and ApplySpread() writes it to the strokes. With
 * allowSpread off, requests for a new spread are ignored.
 */
#include "camera/Crosshair.h"

#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "platform/game_math.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"

namespace hp {

HP_COMPONENT(Crosshair);

void Crosshair::reflect(Reflect<Crosshair>& r) {
    r.field("CrosshairName", &Crosshair::CrosshairName)
        .field("defaultSpread", &Crosshair::defaultSpread)
        .field("maxSpread", &Crosshair::maxSpread)
        .field("wiggleSpread", &Crosshair::wiggleSpread)
        .field("wiggleSpreadMaxTimer", &Crosshair::wiggleSpreadMaxTimer)
        .field("currentSpread", &Crosshair::currentSpread)
        .field("targetSpread", &Crosshair::targetSpread)
        .field("spreadT", &Crosshair::spreadT)
        .field("defaultRotation", &Crosshair::defaultRotation)
        .field("isSpreadWorking", &Crosshair::isSpreadWorking)
        .field("spreadSpeed", &Crosshair::spreadSpeed)
        .field("rotationSpeed", &Crosshair::rotationSpeed)
        .field("allowRotating", &Crosshair::allowRotating)
        .field("rotationTimer", &Crosshair::rotationTimer)
        .field("isRotating", &Crosshair::isRotating)
        .field("spreadWhileRotating", &Crosshair::spreadWhileRotating)
        .field("rotationSpread", &Crosshair::rotationSpread)
        .field("allowSpread", &Crosshair::allowSpread)
        .field("wiggle", &Crosshair::wiggle)
        .field("wiggleTimer", &Crosshair::wiggleTimer)
        .field("parts", &Crosshair::parts)
        .method("WiggleCrosshair", &Crosshair::WiggleCrosshair)
        .method("ChangeCursorSpread", &Crosshair::ChangeCursorSpread)
        .method("rotateCursor", &Crosshair::rotateCursor)
        .method("ApplySpread", &Crosshair::ApplySpread)
        .staticMethod("AccelDecelInterpolation", &Crosshair::AccelDecelInterpolation);
}

// At t = 0 the cosine is -1 and gives start, at 0.5 it is 0 and gives the midpoint, at 1 it is 1
// and gives end. Past 1 the curve swings back towards start, so callers must handle that range
// themselves.
float Crosshair::AccelDecelInterpolation(float start, float end, float t) {
    return start + (end - start) * (0.5f + 0.5f * std::cos(glm::pi<float>() * (t + 1)));
}

// A crosshair that may not spread keeps the ease it was made with, aimed at
// 0: its strokes close onto the centre and the ease then stops.
void Crosshair::start() {
    defaultRotation = transform()->rotation();
    currentSpread = defaultSpread;
    if (allowSpread) easeTowards(defaultSpread);
}

void Crosshair::update() {
    const float dt = Time::deltaTime();
    if (isSpreadWorking) stepSpread(dt);
    if (isRotating) stepRotation(dt);
}

void Crosshair::easeTowards(float target) {
    isSpreadWorking = true;
    targetSpread = target;
    spreadT = 0;
}

// Each ordinary frame eases from the spread shown now and then aims back at
// the resting spread, so only frames that set a new target move towards it.
void Crosshair::stepSpread(float dt) {
    // spreadSpeed is the ease's length in seconds. With 0.2 and a 0.02 s frame, t is 0.1, which
    // takes a spread of 15 aimed at 50 to about 15.9. A length of zero or less counts as finished
    // at once.
    spreadT += spreadSpeed > 0 ? dt / spreadSpeed : std::numeric_limits<float>::infinity();
    float value = AccelDecelInterpolation(currentSpread, targetSpread, spreadT);
    if (spreadT <= 1) {
        if (allowSpread) easeTowards(defaultSpread);
    } else {
        // Landing on the target exactly also replaces the unusable cosine of an infinite t.
        value = targetSpread;
        finishEase();
    }
    currentSpread = value;
    ApplySpread();
}

// Without a wiggle the ease stops here. With one it stays on, and the timer grows by one frame's
// time per finished ease, not per frame; once it reaches the limit, a last ease to the resting
// spread follows.
void Crosshair::finishEase() {
    spreadT = 0;
    if (!wiggle) {
        isSpreadWorking = false;
    } else if (wiggleTimer < wiggleSpreadMaxTimer) {
        wiggleTimer += Time::deltaTime();
    } else {
        wiggleTimer = 0;
        wiggle = false;
        targetSpread = defaultSpread;
    }
}

void Crosshair::stepRotation(float dt) {
    if (rotationTimer > 0) {
        rotationTimer -= dt;
        // Multiplying on the right spins about the object's own axis. At 0.5 turns per second a
        // 0.02 s frame adds 3.6 degrees.
        transform()->setRotation(transform()->rotation() * angleAxis(dt * 360 * rotationSpeed, {0, 0, 1}));
        return;
    }
    isRotating = false;
    // The spin rarely ends on a whole turn, so the rotation saved in start() is put back.
    transform()->setRotation(defaultRotation);
    if (spreadWhileRotating && allowSpread) easeTowards(defaultSpread);
}

void Crosshair::ApplySpread() {
    // Positions are overwritten, not added to, so repeated calls do not pile up. A part without an
    // image is skipped.
    for (const CrosshairPart& part : parts) {
        if (!part.image) continue;
        if (auto* rect = part.image->gameObject()->getComponent<RectTransform>())
            rect->anchoredPosition = part.up * currentSpread;
    }
}

// One call opens the strokes for a single step, because stepSpread() then aims back at rest;
// callers repeat it each frame to keep them opening.
void Crosshair::WiggleCrosshair() {
    if (!allowSpread) return;
    easeTowards(wiggleSpread);
    wiggle = true;
}

void Crosshair::ChangeCursorSpread(float value) {
    if (allowSpread) easeTowards(value);
}

void Crosshair::rotateCursor(float seconds) {
    if (!allowRotating) return;
    isRotating = true;
    // A call during a spin replaces the time left instead of extending it.
    rotationTimer = seconds;
    if (spreadWhileRotating && allowSpread) easeTowards(rotationSpread);
}

}  // namespace hp
