#pragma once
#include "platform/engine.h"

namespace hp {

// Ties the device's back key to the StartApp exit advertisement.
class StartAppBackPlugin : public Component {
public:
    void start() override;
    void update() override;
    // Reached by name from the SDK's callback or a scene binding.
    void exit();

    static void reflect(Reflect<StartAppBackPlugin>& r);
};

}  // namespace hp
