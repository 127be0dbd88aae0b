#pragma once
#include <string>
#include <vector>

#include "camera/Crosshair.h"
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// The level's crosshairs: exactly one is shown and is the active one.
// 0 is the ordinary crosshair, 1 the sniper scope's.
class CrosshairManager : public Component {
public:
    int index = 0;
    Ref<Crosshair> activeCrosshair;
    std::vector<Ref<Crosshair>> crosshairs;

    // The registry created last.
    static inline Ref<CrosshairManager> instace;
    static CrosshairManager* GetInstance() { return instace.get(); }

    void awake() override;
    // Shows crosshair `index`, hides the others and makes it the active one;
    // callers set `index` and run it again to switch.
    void start() override;
    void DefineCrosshairByIndex(int findIndex);
    void DefineCrosshairByName(const std::string& name);

    static void reflect(Reflect<CrosshairManager>& r);

private:
    Crosshair* crosshairAt(int at) const;
};

}  // namespace hp
