#pragma once
#include <string>

#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

class Graphic;

// Shows a picture for a moment and fades it out: an animation event calls
// Flash with the name of a child (or nothing, for this object). The graphic
// stays at full colour for `holdTime` seconds, then fades over `fadeTime`.
class GraphicFlash : public Component {
public:
    float holdTime = 0.6f;
    float fadeTime = 0.4f;
    bool unscaled = true;  // keeps fading while the game is paused or slowed

    void Flash(std::string childName);
    void update() override;

    static void reflect(Reflect<GraphicFlash>& r);

private:
    Ref<Graphic> shown_;
    float age_ = 0;
};

}  // namespace hp
