#pragma once
#include <cstdint>
#include <cstring>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/component.h"

namespace hp {

// Position, rotation and scale of a scene object relative to its parent;
// world values are derived through the parent chain on demand.
class Transform final : public Component {
public:
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    // Writing the value already held changes nothing, and marks nothing.
    void setLocalPosition(glm::vec3 p) { assignLocal(localPosition_, p); }
    void setLocalRotation(glm::quat q) { assignLocal(localRotation_, glm::normalize(q)); }
    void setLocalScale(glm::vec3 s) { assignLocal(localScale_, s); }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(glm::vec3 p);
    void setRotation(glm::quat q);

    glm::vec3 eulerAngles() const;  // degrees, each in [0, 360)
    glm::vec3 localEulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    glm::vec3 transformDirection(glm::vec3 local) const;
    glm::vec3 inverseTransformDirection(glm::vec3 world) const;

    void translate(glm::vec3 worldDelta) { setPosition(position() + worldDelta); }
    void rotate(glm::vec3 eulerDegrees);  // about the object's own axes
    void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    Transform* parent() const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int index) const;
    Transform* root() const;
    Transform* find(std::string_view childName) const;  // a direct child by name
    void setAsLastSibling();
    int siblingIndex() const;

    // The cached world values are stale; so are those of every descendant.
    void markWorldDirty();

    // Changes whenever the world pose may have changed since it was last
    // read: this transform's own local values, an ancestor's, or its place in
    // the tree. Keep the value and compare it later to skip unchanged objects.
    std::uint64_t worldVersion() const {
        world();
        return worldVersion_;
    }

    // Changes whenever this transform's own local values change (not a
    // parent's): who wrote them last can tell whether someone else did since.
    std::uint32_t localVersion() const { return localVersion_; }

private:
    template <class V>
    void assignLocal(V& field, const V& value) {
        if (std::memcmp(&field, &value, sizeof(V)) == 0) return;  // bitwise: -0 and NaN count as changes
        field = value;
        ++localVersion_;
        markWorldDirty();
    }

    struct World {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    const World& world() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    // World values derived from the parent chain, kept until a local value
    // up the chain changes or the chain itself does. A dirty transform's
    // descendants are dirty too, so marking stops at the first dirty one.
    mutable World world_{};
    mutable bool worldDirty_ = true;
    // Bumped as the transform turns dirty. A clean transform's every change
    // reaches it, so reading the version (which cleans) makes the next change
    // bump it: the version is exact for whoever kept it.
    std::uint64_t worldVersion_ = 1;
    std::uint32_t localVersion_ = 0;
};

}  // namespace hp
