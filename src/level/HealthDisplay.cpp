/*
 * Links an enemy to its floating health bar and keeps the bar up to date. find fills the three
 * references, and show then writes through them, doing nothing while no bar has been found.
 */
#include "level/HealthDisplay.h"

#include "platform/number_format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hp {

void HealthDisplay::find(const GameObject& enemy) {
    const Canvas* first = enemy.getComponentInChildren<Canvas>(true);
    if (!first || first->gameObject()->childCount() == 0) return;
    GameObject* display = first->gameObject()->child(0);
    canvas = display;
    if (GameObject* barHolder = display->child(0); barHolder && barHolder->child(0))
        bar = barHolder->child(0)->getComponent<Image>();
    number = display->child(1);
}

void HealthDisplay::show(float health) {
    Image* fill = bar.get();
    if (!fill) return;
    // Health runs to 100, so 75 fills 0.75 of the bar. An unchanged fill also skips the number.
    const float f = health / 100;
    if (fill->fillAmount == f) return;
    fill->fillAmount = f;
    if (GameObject* label = number.get())
        if (Text* text = label->getComponent<Text>()) text->text = formatF0(health);
}

}  // namespace hp
