#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// Keys that work a UI control as a finger does. Pressing one of `keys` is a
// pointer press on this object and releasing it the release (which clicks a
// button pressed and released so); on a slider, `increaseKey` and
// `decreaseKey` move the value by `step` per press. Only live controls hear
// their keys, so a hidden HUD ignores them.
class KeyControl : public Component {
public:
    std::vector<int> keys;
    int increaseKey = 0;
    int decreaseKey = 0;
    float step = 1;

    void onEnable() override;
    void onDisable() override;

    // The pointer id a key presses with: one per key, clear of the fingers'.
    static int pointerFor(int key) { return keyPointerBase + key; }

    static void reflect(Reflect<KeyControl>& r);

private:
    static constexpr int keyPointerBase = 1000;
};

}  // namespace hp
