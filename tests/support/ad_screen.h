#pragma once
#include "platform/ads/ad_simulation.h"
#include "platform/engine.h"

namespace hp::testing {

// Runs frames of `dt` until the full-screen ad in front has played to its end.
inline void playToEnd(Engine& engine, float dt = 0.25f) {
    AdSimulation& sim = engine.service<AdSimulation>();
    while (sim.showing() && sim.secondsShown() + 1e-9 < AdSimulation::playLength(*sim.showing())) engine.frame(dt);
}

// The player watches the ad in front to its end and closes it.
inline void watchAndClose(Engine& engine) {
    playToEnd(engine);
    engine.service<AdSimulation>().act(AdAction::close);
}

}  // namespace hp::testing
