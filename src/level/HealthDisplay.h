#pragma once
#include "platform/game_object.h"

namespace hp {

class Image;

// The floating health display of soldiers, drones and vehicles: the first
// canvas below the enemy holds it at child 0, whose child 0 holds the bar
// (its child 0 the fill image) and whose child 1 the number.
struct HealthDisplay {
    Ref<GameObject>& canvas;
    Ref<Image>& bar;
    Ref<GameObject>& number;

    void find(const GameObject& enemy);
    // Rewrites the fill and the number ("F0") only when the health has changed.
    void show(float health);
};

}  // namespace hp
