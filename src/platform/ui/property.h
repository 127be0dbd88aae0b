#pragma once
#include "platform/reflect.h"

namespace hp {

// A designer value whose owner sees every write, from game code, a scene file
// or the console alike: the owner's setter clamps it and sends change events.
// Game code reads and assigns it like the plain value.
template <class Owner, class T>
class Property {
public:
    using Setter = void (Owner::*)(T);

    Property(Owner* owner, Setter setter, T initial) : owner_(owner), setter_(setter), value_(initial) {}
    Property(const Property&) = delete;
    // Copying a component (instantiate) takes the value as it is, with no events.
    Property& operator=(const Property& other) {
        value_ = other.value_;
        return *this;
    }
    Property& operator=(T v) {
        (owner_->*setter_)(v);
        return *this;
    }

    operator T() const { return value_; }
    T get() const { return value_; }

private:
    friend Owner;

    Owner* owner_;
    Setter setter_;
    T value_;
};

template <class Owner, class T>
struct FieldCodec<Property<Owner, T>> {
    static Json toJson(const Property<Owner, T>& p) { return FieldCodec<T>::toJson(p.get()); }
    static void fromJson(Property<Owner, T>& p, const Json& j, const ReadContext& ctx) {
        T v = p.get();
        FieldCodec<T>::fromJson(v, j, ctx);
        p = v;
    }
};

}  // namespace hp
