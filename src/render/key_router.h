#pragma once
#include <deque>
#include <set>

#include "render/window_events.h"

namespace hp {

class InputSystem;

// Keys into the engine by code, and the movement keys as the axes
// "Horizontal" (D or right arrow +1, A or left arrow -1) and "Vertical"
// (W or up +1, S or down -1), at full value while held. A key pressed and
// released between two frames is down for one frame, so no tap is lost.
class KeyRouter {
public:
    void queue(const KeyEvent& event) { pending_.push_back(event); }
    void apply(InputSystem& input);

private:
    float axis(int positive, int positiveArrow, int negative, int negativeArrow) const;

    std::deque<KeyEvent> pending_;
    std::set<int> held_;
};

}  // namespace hp
