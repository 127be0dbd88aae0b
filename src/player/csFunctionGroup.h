/*
 * Declares the component base that guns and projectiles derive from, with the enums they share and
 * the name tables for those enums. A derived class calls reflectGroup from its own reflect
 * function, so the shared methods are registered along with its fields.
 */
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// What the turret's gun and its projectiles share: the way to reach the
// barrel component on the same object, and the blast push.
class csFunctionGroup : public Component {
public:
    enum class DimissionState { _2D = 0, _3D = 1 };
    enum class BulletKind { Normal = 0, Explosive = 1 };

    void BarrelRotateKeyInput(int key);
    void BarrelRecoil(int order);
    void ApplyForce(const std::vector<std::string>& tags, float force, float radius, glm::vec3 position);

protected:
    // T is the derived component being described, which lets one body register these base methods
    // on the Reflect of whichever class calls it.
    template <class T>
    static void reflectGroup(Reflect<T>& r) {
        r.method("BarrelRotateKeyInput", &csFunctionGroup::BarrelRotateKeyInput)
            .method("BarrelRecoil", &csFunctionGroup::BarrelRecoil)
            .method("ApplyForce", &csFunctionGroup::ApplyForce);
    }
};

// The names are written by hand, so a new enumerator needs its own row here.
template <>
struct EnumNames<csFunctionGroup::DimissionState> {
    static constexpr std::pair<std::string_view, csFunctionGroup::DimissionState> list[] = {
        {"_2D", csFunctionGroup::DimissionState::_2D}, {"_3D", csFunctionGroup::DimissionState::_3D}};
};

template <>
struct EnumNames<csFunctionGroup::BulletKind> {
    static constexpr std::pair<std::string_view, csFunctionGroup::BulletKind> list[] = {
        {"Normal", csFunctionGroup::BulletKind::Normal}, {"Explosive", csFunctionGroup::BulletKind::Explosive}};
};

}  // namespace hp
