#pragma once
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// Removes a short-lived effect (muzzle flash, impact, case) after m_time seconds.
class SelfDestroy : public Component {
public:
    float m_time = 1;

    void start() override;

    static void reflect(Reflect<SelfDestroy>& r);
};

}  // namespace hp
