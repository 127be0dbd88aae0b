#pragma once
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// Hides the pointer and keeps it locked.
class CursorLockHide : public Component {
public:
    void start() override;
    void update() override;
};

}  // namespace hp
