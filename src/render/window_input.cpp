/*
 * Carries window events to the engine, live or from a recording. Both paths meet in
 * routeWindowEvents, which records the events, queues them and then applies the pointer before the
 * keys. The replay host collects recorded inputs as pending events and routes them as one batch
 * before a frame, with routers of its own in place of the window's.
 */
#include "render/window_input.h"

#include <memory>

#include "platform/engine.h"
#include "platform/input_recorder.h"
#include "platform/ui/event_system.h"
#include "render/ad_overlay.h"
#include "render/key_router.h"
#include "render/pointer_router.h"

namespace hp {
namespace {

PointerAction actionOf(PointerEvent::Kind kind) {
    switch (kind) {
        case PointerEvent::Kind::press: return PointerAction::press;
        case PointerEvent::Kind::release: return PointerAction::release;
        case PointerEvent::Kind::move: return PointerAction::move;
    }
    // Reached only by a value outside the enumeration.
    return PointerAction::move;
}

PointerEvent::Kind kindOf(PointerAction action) {
    switch (action) {
        case PointerAction::press: return PointerEvent::Kind::press;
        case PointerAction::release: return PointerEvent::Kind::release;
        case PointerAction::move: return PointerEvent::Kind::move;
    }
    return PointerEvent::Kind::move;
}

// Does nothing unless a recorder exists and is recording. Pointer events are noted before keys,
// the order in which they are applied.
void record(Engine& engine, const WindowEvents& events) {
    InputRecorder* recorder = engine.findService<InputRecorder>();
    if (!recorder || !recorder->recording()) return;
    for (const PointerEvent& e : events.pointer) recorder->pointer(actionOf(e.kind), e.position);
    for (const KeyEvent& e : events.keys) recorder->key(e.code, e.down);
}

// What the window's loop keeps between frames, without the window.
struct ReplayedWindow {
    PointerRouter pointer;
    KeyRouter keys;
    AdOverlay ads;
    WindowEvents pending;
};

}  // namespace

void routeWindowEvents(Engine& engine, const WindowEvents& events, PointerRouter& pointer, KeyRouter& keys,
                       AdOverlay& ads) {
    record(engine, events);
    for (const PointerEvent& e : events.pointer) pointer.queue(e);
    for (const KeyEvent& e : events.keys) keys.queue(e);
    pointer.apply(engine, ads, EventSystem::screenSize());
    keys.apply(engine.input());
}

ReplayHost windowReplayHost() {
    // Both callbacks hold a share of this state, so it lives as long as either of them and what
    // one collects the other routes.
    auto window = std::make_shared<ReplayedWindow>();
    ReplayHost host;
    host.input = [window](Engine&, const RecordedInput& input) {
        // The finger is not set from the recording, so it stays 0.
        if (input.kind == RecordedInput::Kind::pointer)
            window->pending.pointer.push_back({kindOf(input.pointer), input.position});
        else
            window->pending.keys.push_back({input.code, input.down});
    };
    host.beforeFrame = [window](Engine& engine) {
        routeWindowEvents(engine, window->pending, window->pointer, window->keys, window->ads);
        // Without this the same events would be routed again before the next frame.
        window->pending.clear();
    };
    return host;
}

}  // namespace hp
