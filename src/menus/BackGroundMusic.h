#pragma once
#include "platform/component.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace hp {

// The menu music: the first copy keeps playing across the menu scenes (its
// AudioSource sits on the same object); later copies remove themselves.
class BackGroundMusic : public Component {
public:
    static inline Ref<BackGroundMusic> instance;
    static BackGroundMusic* Instance() { return instance.get(); }

    void awake() override;

    static void reflect(Reflect<BackGroundMusic>& r);
};

}  // namespace hp
