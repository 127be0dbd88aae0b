/*
 * Replays queued key events into the input system once per apply, then sets both movement axes
 * from the keys still held.
 */
#include "render/key_router.h"

#include "platform/input.h"
#include "render/key_codes.h"

namespace hp {

// Opposite directions cancel to 0, and a letter held together with its arrow still counts once.
float KeyRouter::axis(int positive, int positiveArrow, int negative, int negativeArrow) const {
    const bool up = held_.contains(positive) || held_.contains(positiveArrow);
    const bool down = held_.contains(negative) || held_.contains(negativeArrow);
    return static_cast<float>(up) - static_cast<float>(down);
}

void KeyRouter::apply(InputSystem& input) {
    std::set<int> pressedNow;
    while (!pending_.empty()) {
        const KeyEvent e = pending_.front();
        // For W down, W up, D down in one frame, only the first is applied; the rest wait, in
        // order, for the next call.
        if (!e.down && pressedNow.contains(e.code)) break;
        pending_.pop_front();
        input.setKey(e.code, e.down);
        if (e.down) {
            held_.insert(e.code);
            pressedNow.insert(e.code);
        } else {
            held_.erase(e.code);
        }
    }
    input.setAxis("Horizontal", axis('d', KeyCode::rightArrow, 'a', KeyCode::leftArrow));
    input.setAxis("Vertical", axis('w', KeyCode::upArrow, 's', KeyCode::downArrow));
}

}  // namespace hp
