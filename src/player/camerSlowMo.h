#pragma once
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// On the bullet camera: its fly-by animation calls stop() when it is over.
class camerSlowMo : public Component {
public:
    void stop();

    static void reflect(Reflect<camerSlowMo>& r) { r.method("stop", &camerSlowMo::stop); }
};

}  // namespace hp
