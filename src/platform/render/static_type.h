#pragma once
#include <string>

#include "platform/reflect.h"

namespace hp {

// A facade that only has static fields (the screen size, the render settings):
// the console reaches its fields by name, scene files cannot put it on an object.
template <class T>
const TypeInfo& registerStaticType(std::string name) {
    TypeInfo& info = TypeRegistry::instance().add(std::move(name));
    info.isInstance = [](const Component*) { return false; };
    Reflect<T> r(info);
    T::reflect(r);
    return info;
}

}  // namespace hp

#define HP_STATIC_TYPE(T) \
    static const ::hp::TypeInfo& hp_registered_##T [[maybe_unused]] = ::hp::registerStaticType<T>(#T)
