#pragma once
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/box2d/contact_event_2d.h"

namespace hp {

// Box2D reports a pair once when it begins touching, inside the step; this
// keeps the reports for delivery after it.
class ContactCollector2D final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    std::vector<ContactEvent2D> take();

private:
    std::vector<ContactEvent2D> began_;
};

}  // namespace hp
