/*
 * Converts basic values to and from JSON, resolves object references and keeps the table of types
 * by name. The codecs here check type and range before they assign, so a value refused with
 * ReflectError leaves its target as it was. References travel as scene paths: resolveReference
 * turns a path into an object or one of its components, and referencePath goes the other way. The
 * registry owns the type records, which the templates in the header fill.
 */
#include "platform/reflect.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <cxxabi.h>

#include "platform/exact_floats.h"
#include "platform/game_math.h"
#include "platform/game_object.h"

namespace hp {

std::string jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "integer";
        case Json::value_t::number_float: return "number";
        case Json::value_t::string: return "string";
        case Json::value_t::array: return "array";
        case Json::value_t::object: return "object";
        default: return "value";
    }
}

namespace {

// Kept per thread, so exact output on one thread does not change what another writes.
thread_local bool exactFloats = false;

// Below 2^24 a whole float is spaced at most 1 from its neighbours, so its
// shortest text is its digits and reads back as itself.
bool wholeBelowTwoTo24(float v) { return std::abs(v) < 16777216.0f && std::trunc(v) == v; }

}  // namespace

// Remembering the previous state lets these scopes nest: when an inner one ends, exact output
// stays on for the outer one.
ExactFloatsInJson::ExactFloatsInJson() : before_(exactFloats) { exactFloats = true; }
ExactFloatsInJson::~ExactFloatsInJson() { exactFloats = before_; }

double jsonNumber(float v) {
    if (exactFloats || !std::isfinite(v) || wholeBelowTwoTo24(v)) return v;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, v);
    // Parsing the shortest text as a double gives the number a person would write: 0.1f becomes
    // 0.1, where plain widening would print 0.10000000149011612.
    double shortest = v;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

void valueError(const char* expected, const Json& got) {
    throw ReflectError(std::string("expected ") + expected + ", got " + jsonTypeName(got) + " " +
                       got.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Out of range is refused, never wrapped: 4294967296 is not 0.
void FieldCodec<int>::fromJson(int& v, const Json& j, const ReadContext&) {
    constexpr double lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    // A double holds every 32-bit int exactly. A non-number becomes NaN, which fails the range
    // test below and so ends in the same error; 3.0 is taken and 3.5 refused.
    const double d = j.is_number() ? j.get<double>() : std::nan("");
    if (!(d >= lowest && d <= highest) || std::floor(d) != d) valueError("integer", j);
    v = static_cast<int>(d);
}

void FieldCodec<float>::fromJson(float& v, const Json& j, const ReadContext&) {
    if (!j.is_number()) valueError("number", j);
    const double d = j.get<double>();
    // The comparison is negated so that NaN is refused along with values that are too large.
    if (!(std::abs(d) <= std::numeric_limits<float>::max())) valueError("number within float range", j);
    v = static_cast<float>(d);
}

namespace {
template <int N>
std::array<float, N> numbers(const Json& j, const char* expected) {
    if (!j.is_array() || j.size() != N) valueError(expected, j);
    std::array<float, N> out{};
    for (int i = 0; i < N; ++i) {
        // A wrong type is reported with the whole array and its expected form, while an element
        // out of range is reported on its own.
        if (!j[i].is_number()) valueError(expected, j);
        FieldCodec<float>::fromJson(out[i], j[i], ReadContext{});
    }
    return out;
}
}  // namespace

void FieldCodec<glm::vec2>::fromJson(glm::vec2& v, const Json& j, const ReadContext&) {
    auto n = numbers<2>(j, "[x, y]");
    v = {n[0], n[1]};
}

void FieldCodec<glm::vec3>::fromJson(glm::vec3& v, const Json& j, const ReadContext&) {
    auto n = numbers<3>(j, "[x, y, z]");
    v = {n[0], n[1], n[2]};
}

// Several sets of Euler angles describe one rotation, so the angles read back may differ from
// those that were set.
Json FieldCodec<glm::quat>::toJson(glm::quat q) { return FieldCodec<glm::vec3>::toJson(quatToEuler(q)); }

void FieldCodec<glm::quat>::fromJson(glm::quat& q, const Json& j, const ReadContext& ctx) {
    glm::vec3 degrees;
    FieldCodec<glm::vec3>::fromJson(degrees, j, ctx);
    q = eulerToQuat(degrees);
}

void FieldCodec<Color>::fromJson(Color& c, const Json& j, const ReadContext&) {
    // Three numbers mean an opaque colour, with alpha 1; any other size goes to the check for
    // four.
    if (j.is_array() && j.size() == 3) {
        auto n = numbers<3>(j, "[r, g, b] or [r, g, b, a]");
        c = {n[0], n[1], n[2], 1.0f};
        return;
    }
    auto n = numbers<4>(j, "[r, g, b] or [r, g, b, a]");
    c = {n[0], n[1], n[2], n[3]};
}

Object* resolveReference(const std::string& path, const ReadContext& ctx, const RefTarget& target) {
    if (!ctx.findObject) throw ReflectError("references cannot be set here");
    GameObject* object = ctx.findObject(path, ctx.holder);
    if (!object) throw ReflectError("no object at \"" + path + "\"");
    if (target.isGameObject) return object;
    // The transform is tried before the component list, so a field whose type accepts both gets
    // the transform. Among the components the first match wins.
    if (target.matches(&object->transform())) return &object->transform();
    for (const auto& c : object->components())
        if (target.matches(c.get())) return c.get();
    throw ReflectError("\"" + path + "\" has no component of the field's type");
}

Json referencePath(const Object* target) {
    if (!target) return Json();
    if (auto* o = dynamic_cast<const GameObject*>(target)) return o->path();
    // A component is named by its object's path alone; on reading, the type of the field picks the
    // component again.
    if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject()->path();
    return Json();
}

std::string demangledName(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : mangled;
    // The demangler allocates with malloc, hence free. On failure the pointer is null, which free
    // accepts, and the mangled name is used.
    std::free(plain);
    if (out.starts_with("hp::")) out = out.substr(4);
    return out;
}

void addEnabledField(TypeInfo& info) {
    FieldInfo f;
    f.name = "enabled";
    // Here self is cast straight to Component, as component closures are handed a Component
    // pointer and enabled belongs to that base.
    f.get = [](const void* self) { return Json(static_cast<const Component*>(self)->enabled()); };
    f.set = [](void* self, const Json& j, const ReadContext& ctx) {
        bool on = true;
        FieldCodec<bool>::fromJson(on, j, ctx);
        static_cast<Component*>(self)->setEnabled(on);
    };
    f.copy = [](const void* src, void* dst, const Remap&) {
        static_cast<Component*>(dst)->setEnabled(static_cast<const Component*>(src)->enabled());
    };
    info.fields.push_back(std::move(f));
}

const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// Overloads are told apart by their number of arguments only; of two that agree in that, the first
// registered is found.
const MethodInfo* TypeInfo::findMethod(std::string_view n, std::size_t arity) const {
    for (const MethodInfo& m : methods)
        if (m.name == n && m.arity == arity) return &m;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
    for (const MethodInfo& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    // Created on the first call, so static initialisers in any source file can register types
    // whatever order they run in.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::add(std::string name) {
    // Each record has its own allocation, so the returned reference and the pointers kept
    // elsewhere stay valid when the vector grows.
    types_.push_back(std::make_unique<TypeInfo>());
    // The name is copied into the index before it is moved from on the next line.
    byName_.emplace(name, types_.back().get());
    types_.back()->name = std::move(name);
    return *types_.back();
}

// The first type added under the name; a type renamed since is found by the slow way.
const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    if (it != byName_.end() && it->second->name == name) return it->second;
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

}  // namespace hp
