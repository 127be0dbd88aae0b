/*
 * Lets fields be read, set and copied, and methods called, by name through JSON. A type's static
 * reflect names its members to a Record or a Reflect, which wrap each one in type-erased closures;
 * inside them a FieldCodec, picked at compile time by the member's type, does the conversion.
 * registerComponent gathers a component type's closures in a TypeInfo that the registry holds for
 * lookup by name. Misfits are thrown as ReflectError, and containers and records put their index
 * or field name in front of the message.
 */
#pragma once
#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"

namespace hp {

using Json = nlohmann::json;
class GameObject;
class Transform;

// Reflected calls get `self` as a void*: a Component* for component types,
// the record itself for plain records. This turns it back, also for
// classes whose Component base is not at offset zero.
template <class T>
T* selfAs(void* self) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(self));
    else return static_cast<T*>(self);
}
template <class T>
const T* selfAs(const void* self) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<const T*>(static_cast<const Component*>(self));
    else return static_cast<const T*>(self);
}

// A designer value or call that cannot be applied; the message names what.
struct ReflectError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How references in incoming values are resolved: paths are looked up from
// the object that holds the field ("./Child") or from the scene root.
struct ReadContext {
    GameObject* holder = nullptr;
    // When empty, a path cannot be resolved and setting one throws; null still clears a reference
    // field.
    std::function<GameObject*(const std::string& path, GameObject* holder)> findObject;
};

// Old object -> its copy, for references inside an instantiated copy.
using Remap = std::unordered_map<const Object*, Object*>;

// What a reference field accepts, with the type erased so that resolveReference need not be a
// template. With isGameObject set the object found is itself the answer and matches is not asked.
struct RefTarget {
    const char* typeName;
    bool (*matches)(const Object*);
    bool isGameObject;
};
Object* resolveReference(const std::string& path, const ReadContext& ctx, const RefTarget& target);
Json referencePath(const Object* target);  // null when empty

// Named assets (sprites, materials, clips) travel as their names.
template <class Tag>
struct Asset {
    // An empty name means no asset and is written as null.
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Asset&) const = default;
};

template <class E>
struct EnumNames;  // specialise with: static constexpr std::pair<std::string_view, E> list[] = {...};

// Declared ahead because the concept below has to name it.
template <class T>
struct Record;

// Holds when T::reflect accepts a Record of T, which makes T usable as a nested value. A reflect
// that takes only a Reflect, as component types have, does not qualify.
template <class T>
concept Reflectable = requires(Record<T>& r) { T::reflect(r); };

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires { EnumNames<T>::list; };

std::string jsonTypeName(const Json& j);
// A float as the double that prints as its shortest text (0.02f -> 0.02).
double jsonNumber(float v);
[[noreturn]] void valueError(const char* expected, const Json& got);

// Left without a body, so a member whose type has no codec fails to compile where it is listed.
template <class T, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static Json toJson(bool v) { return v; }
    static void fromJson(bool& v, const Json& j, const ReadContext&) {
        // Numbers are refused: 1 does not stand for true.
        if (!j.is_boolean()) valueError("bool", j);
        v = j.get<bool>();
    }
};

template <>
struct FieldCodec<int> {
    static Json toJson(int v) { return v; }
    static void fromJson(int& v, const Json& j, const ReadContext&);
};

template <>
struct FieldCodec<float> {
    static Json toJson(float v) { return jsonNumber(v); }
    static void fromJson(float& v, const Json& j, const ReadContext&);
};

template <>
struct FieldCodec<std::string> {
    static Json toJson(const std::string& v) { return v; }
    static void fromJson(std::string& v, const Json& j, const ReadContext&) {
        if (!j.is_string()) valueError("string", j);
        v = j.get<std::string>();
    }
};

template <>
struct FieldCodec<glm::vec2> {
    static Json toJson(glm::vec2 v) { return Json::array({jsonNumber(v.x), jsonNumber(v.y)}); }
    static void fromJson(glm::vec2& v, const Json& j, const ReadContext&);
};

template <>
struct FieldCodec<glm::vec3> {
    static Json toJson(glm::vec3 v) { return Json::array({jsonNumber(v.x), jsonNumber(v.y), jsonNumber(v.z)}); }
    static void fromJson(glm::vec3& v, const Json& j, const ReadContext&);
};

// Rotations are written as Euler degrees.
template <>
struct FieldCodec<glm::quat> {
    static Json toJson(glm::quat q);
    static void fromJson(glm::quat& q, const Json& j, const ReadContext&);
};

template <>
struct FieldCodec<Color> {
    static Json toJson(Color c) {
        return Json::array({jsonNumber(c.r), jsonNumber(c.g), jsonNumber(c.b), jsonNumber(c.a)});
    }
    static void fromJson(Color& c, const Json& j, const ReadContext&);
};

template <class Tag>
struct FieldCodec<Asset<Tag>> {
    static Json toJson(const Asset<Tag>& a) { return a.empty() ? Json() : Json(a.name); }
    static void fromJson(Asset<Tag>& a, const Json& j, const ReadContext&) {
        // Null and the empty string both give an empty asset, which is written back as null.
        if (j.is_null()) return void(a.name.clear());
        if (!j.is_string()) valueError("asset name", j);
        a.name = j.get<std::string>();
    }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static Json toJson(E v) {
        // The first name listed for a value is the one written, so further names for the same
        // value are only understood on reading. A value without a name is written as its number.
        for (const auto& [name, value] : EnumNames<E>::list)
            if (value == v) return std::string(name);
        return static_cast<int>(v);
    }
    static void fromJson(E& v, const Json& j, const ReadContext& context) {
        // Any number within int range is taken, named or not, so a value written as a number reads
        // back.
        if (j.is_number_integer()) {
            int number = 0;
            FieldCodec<int>::fromJson(number, j, context);
            return void(v = static_cast<E>(number));
        }
        if (!j.is_string()) valueError("enum name", j);
        // Names must match exactly, case included.
        for (const auto& [name, value] : EnumNames<E>::list)
            if (name == j.get<std::string>()) return void(v = value);
        throw ReflectError("unknown enum value \"" + j.get<std::string>() + "\"");
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    // The dynamic_cast lets a field of a base type accept any derived component.
    static bool matches(const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }
    static constexpr RefTarget target{"", &matches, std::is_same_v<T, GameObject>};
    static Json toJson(const Ref<T>& r) { return referencePath(r.get()); }
    static void fromJson(Ref<T>& r, const Json& j, const ReadContext& ctx) {
        if (j.is_null()) return r.reset();
        if (!j.is_string()) valueError("object path", j);
        // The downcast relies on resolveReference returning only what passed matches, or the
        // object itself when T is GameObject.
        r = static_cast<T*>(resolveReference(j.get<std::string>(), ctx, target));
    }
    static void remap(Ref<T>& r, const Remap& m) {
        // A reference to something inside the copied part moves to its copy; one that is not in
        // the map keeps its target, shared with the source.
        auto it = m.find(r.get());
        if (it != m.end()) r = static_cast<T*>(it->second);
    }
};

// A plain pointer to an object or component (a call's argument or result,
// such as a static accessor's instance) travels as its scene path, as a
// reference field does; null when absent.
template <class T>
    requires std::is_base_of_v<Object, T>
struct FieldCodec<T*> {
    static Json toJson(const T* p) { return referencePath(p); }
    static void fromJson(T*& p, const Json& j, const ReadContext& ctx) {
        if (j.is_null()) return void(p = nullptr);
        if (!j.is_string()) valueError("object path", j);
        // Uses the target of the matching Ref, with const removed, so a pointer argument accepts
        // the same objects as a reference field.
        p = static_cast<T*>(resolveReference(j.get<std::string>(), ctx, FieldCodec<Ref<std::remove_const_t<T>>>::target));
    }
};

// What a field owns that is no designer value (an SDK's ad object) reads as
// its own description, null when absent, and is never written.
template <class T>
concept Described = requires(const T& v) {
    { v.describe() } -> std::convertible_to<Json>;
};

// With no fromJson here the type is not Writable, so setting such a field throws. A unique_ptr
// cannot be copy-assigned either, so a copied component keeps whatever its own constructor put
// there.
template <Described T>
struct FieldCodec<std::unique_ptr<T>> {
    static Json toJson(const std::unique_ptr<T>& p) { return p ? Json(p->describe()) : Json(); }
};

// Unlike a unique_ptr, a shared_ptr can be copy-assigned, so a copy ends up sharing the object
// with its source.
template <Described T>
struct FieldCodec<std::shared_ptr<T>> {
    static Json toJson(const std::shared_ptr<T>& p) { return p ? Json(p->describe()) : Json(); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static Json toJson(const std::vector<T>& v) {
        Json out = Json::array();
        for (const T& e : v) out.push_back(FieldCodec<T>::toJson(e));
        return out;
    }
    static void fromJson(std::vector<T>& v, const Json& j, const ReadContext& ctx) {
        if (!j.is_array()) valueError("array", j);
        // Decoding into a fresh vector keeps the old contents when an element is refused. It also
        // means that fields left out of a record element get their defaults, not the values of the
        // old element at that index.
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) fromElement(out[i], j[i], ctx, i);
        v = std::move(out);
    }
    static void remap(std::vector<T>& v, const Remap& m) {
        for (T& e : v) remapValue(e, m);
    }
    // These two helpers are also used by the std::array codec below.
    template <class E>
    static void fromElement(E& e, const Json& j, const ReadContext& ctx, std::size_t i);
    template <class E>
    static void remapValue(E& e, const Remap& m);
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static Json toJson(const std::array<T, N>& v) {
        Json out = Json::array();
        for (const T& e : v) out.push_back(FieldCodec<T>::toJson(e));
        return out;
    }
    static void fromJson(std::array<T, N>& v, const Json& j, const ReadContext& ctx) {
        if (!j.is_array() || j.size() != N) valueError(("array of " + std::to_string(N)).c_str(), j);
        // Elements are set in place, unlike in a vector: if element 2 is refused, 0 and 1 already
        // hold their new values, and a record element keeps the fields its JSON leaves out.
        for (std::size_t i = 0; i < N; ++i) FieldCodec<std::vector<T>>::fromElement(v[i], j[i], ctx, i);
    }
    static void remap(std::array<T, N>& v, const Remap& m) {
        for (T& e : v) FieldCodec<std::vector<T>>::remapValue(e, m);
    }
};

// True for references and for the vectors, arrays and records that may hold them. A vector of int
// qualifies as well; its remap visits the elements and changes nothing.
template <class T>
concept Remappable = requires(T& v, const Remap& m) { FieldCodec<T>::remap(v, m); };

// A value whose codec can write it; other fields are read-only.
template <class T>
concept Writable = requires(T& v, const Json& j, const ReadContext& ctx) { FieldCodec<T>::fromJson(v, j, ctx); };

template <class T>
template <class E>
void FieldCodec<std::vector<T>>::fromElement(E& e, const Json& j, const ReadContext& ctx, std::size_t i) {
    try {
        FieldCodec<E>::fromJson(e, j, ctx);
    } catch (const ReflectError& err) {
        // Prefixes build up from the inside out: a bad third element in a record's field "points"
        // reads "points: [2]: expected number, got ...".
        throw ReflectError("[" + std::to_string(i) + "]: " + err.what());
    }
}

template <class T>
template <class E>
void FieldCodec<std::vector<T>>::remapValue(E& e, const Remap& m) {
    // Elements that hold no references are skipped at compile time, so every vector and array can
    // offer remap.
    if constexpr (Remappable<E>) FieldCodec<E>::remap(e, m);
}

// ---- fields and methods by name ----

struct FieldInfo {
    std::string name;
    bool isStatic = false;
    // Static fields ignore self, so null may be passed for them.
    std::function<Json(const void* self)> get;
    // Always filled in by the builders below: a field that cannot be written gets a set that
    // throws ReflectError.
    std::function<void(void* self, const Json&, const ReadContext&)> set;
    std::function<void(const void* src, void* dst, const Remap&)> copy;  // instance fields only
};

struct MethodInfo {
    std::string name;
    // The caller must pass an array of at least this many elements, because invoke indexes it
    // without checking its size.
    std::size_t arity = 0;
    // args: array; references among them are found through ctx; returns null for void
    std::function<Json(void* self, const Json& args, const ReadContext& ctx)> invoke;
    bool isStatic = false;  // called with no instance

    // The default context has no lookup, so an object path among the arguments throws; null object
    // arguments still work.
    Json call(void* self, const Json& args, const ReadContext& ctx = {}) const { return invoke(self, args, ctx); }
};

// An argument is decoded into a value that owns its data; a view parameter
// then looks at that value for the length of the call.
template <class T>
struct StoredArgument {
    using type = T;
};
template <>
struct StoredArgument<std::string_view> {
    using type = std::string;
};
// Decay drops const and references, so a const std::string& parameter is decoded into a
// std::string.
template <class T>
using Stored = typename StoredArgument<std::decay_t<T>>::type;

template <class T>
Stored<T> argumentFrom(const Json& j, const ReadContext& ctx) {
    // Codecs fill an existing value, so an argument type must be default-constructible.
    Stored<T> v{};
    FieldCodec<Stored<T>>::fromJson(v, j, ctx);
    return v;
}

// Takes a member function pointer's type apart into class, result and parameter types, from which
// the closures below are built.
template <class F>
struct MethodTraits;
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<A...>;
};
// A const method has a pointer type of its own; it takes its parts from the non-const form.
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};

template <class R, class Call>
Json resultOf(Call&& call) {
    // A void result has no value to pass to a codec, so it needs a branch of its own and gives
    // null.
    if constexpr (std::is_void_v<R>) {
        call();
        return Json();
    } else {
        return FieldCodec<std::decay_t<R>>::toJson(call());
    }
}

template <class Method, std::size_t... I>
Json invokeMethod(Method m, void* self, const Json& args, const ReadContext& ctx, std::index_sequence<I...>) {
    using Traits = MethodTraits<Method>;
    // This cast from void* applies no base offset, so self must already point at the class that
    // declares the method; Reflect::method sees to that.
    auto* obj = static_cast<typename Traits::Class*>(self);
    // The braces make the arguments decode from left to right, so the first bad one is the one
    // reported. All are decoded before the method runs, so a refused argument means no call.
    std::tuple<Stored<std::tuple_element_t<I, typename Traits::Args>>...> values{
        argumentFrom<std::tuple_element_t<I, typename Traits::Args>>(args[I], ctx)...};
    // decltype(auto) keeps a returned reference a reference, so nothing is copied before encoding.
    // A result that looks into an argument is still valid then, since the tuple lives until this
    // function returns.
    return resultOf<typename Traits::Result>([&]() -> decltype(auto) { return (obj->*m)(std::get<I>(values)...); });
}

template <class R, class... A, std::size_t... I>
Json invokeFunction(R (*f)(A...), const Json& args, const ReadContext& ctx, std::index_sequence<I...>) {
    std::tuple<Stored<A>...> values{argumentFrom<A>(args[I], ctx)...};
    return resultOf<R>([&]() -> decltype(auto) { return f(std::get<I>(values)...); });
}

// Fields of a plain record or of a component, in declaration order.
template <class T>
class FieldList {
public:
    // Appends to a vector owned by the caller, which must outlive this object.
    explicit FieldList(std::vector<FieldInfo>& out) : fields_(out) {}

    // The member may belong to a base B of T, so a type can list inherited fields; the closures
    // still start from a T.
    template <class B, class M>
        requires std::is_base_of_v<B, T>
    FieldList& field(std::string name, M B::*member) {
        FieldInfo f;
        f.name = std::move(name);
        // The closures hold only the pointer to member, never an instance, so one FieldInfo serves
        // every object of the type.
        f.get = [member](const void* self) { return FieldCodec<M>::toJson(selfAs<T>(self)->*member); };
        f.set = [member](void* self, const Json& j, const ReadContext& ctx) {
            if constexpr (Writable<M>) FieldCodec<M>::fromJson(selfAs<T>(self)->*member, j, ctx);
            else throw ReflectError("read-only");
        };
        // What cannot be copied (an SDK's objects, their owner) starts afresh in a copy.
        f.copy = [member](const void* src, void* dst, const Remap& m) {
            if constexpr (std::is_copy_assignable_v<M>) {
                // Assignment comes first because remap looks up what the target holds by then,
                // namely the source's references.
                M& target = selfAs<T>(dst)->*member;
                target = selfAs<T>(src)->*member;
                if constexpr (Remappable<M>) FieldCodec<M>::remap(target, m);
            }
        };
        fields_.push_back(std::move(f));
        return *this;
    }

protected:
    std::vector<FieldInfo>& fields_;
};

template <class T>
struct Record : FieldList<T> {
    using FieldList<T>::FieldList;

    static const std::vector<FieldInfo>& info() {
        // Runs T::reflect once, on first use; every value of T then shares the list.
        static const std::vector<FieldInfo> list = [] {
            std::vector<FieldInfo> out;
            Record<T> r(out);
            T::reflect(r);
            return out;
        }();
        return list;
    }
};

template <Reflectable T>
struct FieldCodec<T> {
    static Json toJson(const T& v) {
        Json out = Json::object();
        // The default JSON object sorts its keys, so the output is ordered by name and not by
        // declaration.
        for (const FieldInfo& f : Record<T>::info()) out[f.name] = f.get(&v);
        return out;
    }
    static void fromJson(T& v, const Json& j, const ReadContext& ctx) {
        if (!j.is_object()) valueError("object", j);
        // Only the fields named in the JSON are set and the others keep their values. Keys are
        // applied in sorted order, and those before a refused one have already taken effect.
        for (const auto& [key, value] : j.items()) {
            const FieldInfo* f = find(key);
            if (!f) throw ReflectError("unknown field \"" + key + "\"");
            try {
                f->set(&v, value, ctx);
            } catch (const ReflectError& err) {
                throw ReflectError(key + ": " + err.what());
            }
        }
    }
    static void remap(T& v, const Remap& m) {
        // The copy closures need a source apart from their target, so each field is assigned back
        // from this copy and then remapped.
        T copy = v;
        for (const FieldInfo& f : Record<T>::info()) f.copy(&copy, &v, m);
    }
    static const FieldInfo* find(const std::string& name) {
        for (const FieldInfo& f : Record<T>::info())
            if (f.name == name) return &f;
        return nullptr;
    }
};

// ---- component types ----

struct TypeInfo {
    std::string name;
    // Empty for Transform and for static types, so test it before calling.
    std::function<std::unique_ptr<Component>()> create;
    bool (*isInstance)(const Component*) = nullptr;
    unsigned tickHooks = 0;  // bit per TickHook the type overrides
    std::vector<FieldInfo> fields;  // instance and static
    std::vector<MethodInfo> methods;

    const FieldInfo* findField(std::string_view n) const;
    const MethodInfo* findMethod(std::string_view n, std::size_t arity) const;
    // Finds the first method registered under the name, whatever its number of arguments.
    const MethodInfo* findMethod(std::string_view n) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    // The same name may be added twice: both types stay in the list, and find gives the first for
    // as long as it keeps that name.
    TypeInfo& add(std::string name);
    const TypeInfo* find(std::string_view name) const;
    // In order of registration, which the language does not fix between source files when static
    // initialisers do the registering.
    const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }

private:
    // Names as they were added; the console looks a type up on every command.
    struct NameHash {
        using is_transparent = void;
        // Together with the transparent std::equal_to this allows a lookup by string_view without
        // building a std::string.
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::unique_ptr<TypeInfo>> types_;
    // Points at records owned by the vector above.
    std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> byName_;
};

template <class T>
class Reflect : public FieldList<T> {
public:
    explicit Reflect(TypeInfo& info) : FieldList<T>(info.fields), info_(info) {}

    // Hides the base's version in order to return a Reflect, so that a method or static field can
    // follow in the same chain.
    template <class B, class M>
        requires std::is_base_of_v<B, T>
    Reflect& field(std::string name, M B::*member) {
        FieldList<T>::field(std::move(name), member);
        return *this;
    }

    template <class M>
    Reflect& staticField(std::string name, M* variable) {
        FieldInfo f;
        f.name = std::move(name);
        // No copy closure is set for a static field, so code that copies instances must pass over
        // these.
        f.isStatic = true;
        f.get = [variable](const void*) { return FieldCodec<M>::toJson(*variable); };
        f.set = [variable](void*, const Json& j, const ReadContext& ctx) { FieldCodec<M>::fromJson(*variable, j, ctx); };
        // The base class depends on T, so its member is found only through this.
        this->fields_.push_back(std::move(f));
        return *this;
    }

    // A class constant: read by name, never written.
    template <class M>
    Reflect& staticField(std::string name, const M* constant) {
        FieldInfo f;
        f.name = std::move(name);
        f.isStatic = true;
        f.get = [constant](const void*) { return FieldCodec<M>::toJson(*constant); };
        f.set = [](void*, const Json&, const ReadContext&) { throw ReflectError("a constant cannot be set"); };
        this->fields_.push_back(std::move(f));
        return *this;
    }

    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    Reflect& method(std::string name, Method m) {
        using Class = typename MethodTraits<Method>::Class;
        static_assert(std::is_base_of_v<Class, T>);
        constexpr std::size_t arity = std::tuple_size_v<typename MethodTraits<Method>::Args>;
        MethodInfo info{std::move(name), arity, [m](void* self, const Json& args, const ReadContext& ctx) {
                            // Converts in two steps: from void* to T by way of Component, then to
                            // the class that declares the method, which may be a base at another
                            // offset.
                            Class* obj = selfAs<T>(self);
                            return invokeMethod(m, obj, args, ctx, std::make_index_sequence<arity>{});
                        }};
        info_.methods.push_back(std::move(info));
        return *this;
    }

    template <class R, class... A>
    Reflect& staticMethod(std::string name, R (*f)(A...)) {
        // The arity comes from the function's parameter list; self is ignored, so null will do.
        MethodInfo info{std::move(name), sizeof...(A),
                        [f](void*, const Json& args, const ReadContext& ctx) {
                            return invokeFunction(f, args, ctx, std::index_sequence_for<A...>{});
                        },
                        true};
        info_.methods.push_back(std::move(info));
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
struct TypeOf {
    // One slot for each type, shared by all source files because it is inline. It is null before
    // any static initialiser runs, which is what the tests for an earlier registration rely on.
    static inline const TypeInfo* info = nullptr;
};

// A component without a reflect can still be registered; it then offers only "enabled".
template <class T>
concept HasReflect = requires(Reflect<T>& r) { T::reflect(r); };

std::string demangledName(const char* mangled);
// Every component answers "enabled", in files and on the console alike.
void addEnabledField(TypeInfo& info);

template <class T>
const TypeInfo& registerComponent(std::string name) {
    // The first registration stands; a later one returns it and its name is ignored.
    if (TypeOf<T>::info) return *TypeOf<T>::info;
    TypeInfo& info = TypeRegistry::instance().add(std::move(name));
    if constexpr (!std::is_same_v<T, Transform>) info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    info.tickHooks = tickHooksOf<T>();
    // Added before reflect runs, so "enabled" is first in the list and findField would prefer it
    // to a field of the same name.
    addEnabledField(info);
    if constexpr (HasReflect<T>) {
        Reflect<T> r(info);
        T::reflect(r);
    }
    // Filled in last, so T::reflect must not call typeOf for T itself: the slot would still be
    // null.
    TypeOf<T>::info = &info;
    return info;
}

// A facade with static fields only (screen size, render settings): the
// console reaches its fields by name; scene files cannot place it.
template <class T>
const TypeInfo& registerStaticType(std::string name) {
    // There is no check for an earlier registration as there is for components, so each call adds
    // an entry; register a static type in one place.
    TypeInfo& info = TypeRegistry::instance().add(std::move(name));
    info.isInstance = [](const Component*) { return false; };
    Reflect<T> r(info);
    T::reflect(r);
    return info;
}

// The type of T, registered on first use under its C++ name when no
// HP_COMPONENT line registered it before.
template <class T>
const TypeInfo& typeOf() {
    // Also covers a type asked for before its HP_COMPONENT line has run. That line then finds the
    // slot filled, and the name agrees: hp::SphereCollider is registered as "SphereCollider"
    // either way.
    if (!TypeOf<T>::info) registerComponent<T>(demangledName(typeid(T).name()));
    return *TypeOf<T>::info;
}

}  // namespace hp

// Registers T when the file's static objects are initialised, under its name as written here. T
// must be a plain identifier, since it becomes part of the variable's name.
#define HP_COMPONENT(T) \
    static const ::hp::TypeInfo& hp_registered_##T [[maybe_unused]] = ::hp::registerComponent<T>(#T)
#define HP_STATIC_TYPE(T) \
    static const ::hp::TypeInfo& hp_registered_##T [[maybe_unused]] = ::hp::registerStaticType<T>(#T)
