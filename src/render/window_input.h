#pragma once
#include "platform/input_replay.h"
#include "render/window_events.h"

namespace hp {

class AdOverlay;
class Engine;
class KeyRouter;
class PointerRouter;

// The player's mouse and keys into the engine for the coming frame: each
// event noted by the session's recorder when one records, then routed as a
// player's press is (the ads, the UI, then the game). The window and a replay
// of a window session both go through here.
void routeWindowEvents(Engine& engine, const WindowEvents& events, PointerRouter& pointer, KeyRouter& keys,
                       AdOverlay& ads);

// For `replay`: a window session's recorded mouse and keys, routed before
// each frame the window's loop ran, with no window open.
ReplayHost windowReplayHost();

}  // namespace hp
