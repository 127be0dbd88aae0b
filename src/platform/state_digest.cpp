/*
 * Boils an engine's state down to one 64-bit hash, with counts of what went in. StateDigest::of
 * passes a single Hash through the profile, the loaded objects and the static fields in turn, so
 * the order of those parts, and of the writes within them, shapes the result. The counts are
 * returned beside the hash and are not themselves hashed.
 */
#include "platform/state_digest.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/reflect.h"

namespace hp {
namespace {

// FNV-1a, 64 bits: small, stable across builds and platforms.
class Hash {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
    // Length first, so neighbouring texts cannot trade bytes.
    void text(std::string_view s) {
        const std::uint64_t size = s.size();
        bytes(&size, sizeof size);
        bytes(s.data(), s.size());
    }
    // Hashes the raw bytes of v, so T must be a plain value without padding or pointers; otherwise
    // equal values could hash differently.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    std::uint64_t result() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

int hashProfile(Engine& engine, Hash& hash) {
    const std::vector<ProfileEntry> entries = engine.profile().entries();
    for (const ProfileEntry& entry : entries) {
        hash.text(entry.key);
        hash.value(entry.value.kind);
        hash.value(entry.value.bits);
    }
    return static_cast<int>(entries.size());
}

void hashVector(Hash& hash, glm::vec3 v) {
    for (int i = 0; i < 3; ++i) hash.value(v[i]);
}

int hashObjects(Engine& engine, Hash& hash) {
    int objects = 0;
    engine.forEachLoadedObject(
        [&](GameObject& o) {
            const Transform& t = o.transform();
            hash.text(o.path());
            hash.value(o.activeSelf());
            hashVector(hash, t.localPosition());
            const glm::quat q = t.localRotation();
            for (int i = 0; i < 4; ++i) hash.value(q[i]);
            hashVector(hash, t.localScale());
            ++objects;
            return false;
        },
        true);
    return objects;
}

int hashStatics(Hash& hash) {
    std::vector<const TypeInfo*> types;
    for (const auto& type : TypeRegistry::instance().all()) types.push_back(type.get());
    // Sorted by name, so the order in which the registry lists its types does not reach the hash.
    std::sort(types.begin(), types.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    int statics = 0;
    for (const TypeInfo* type : types)
        for (const FieldInfo& field : type->fields) {
            if (!field.isStatic) continue;
            hash.text(type->name + "." + field.name);
            // A static field has no instance, hence the null. The replace handler substitutes
            // invalid UTF-8, where the default one would throw.
            hash.text(field.get(nullptr).dump(-1, ' ', false, Json::error_handler_t::replace));
            ++statics;
        }
    return statics;
}

}  // namespace

StateDigest StateDigest::of(Engine& engine) {
    Hash hash;
    StateDigest digest;
    digest.profileKeys = hashProfile(engine, hash);
    digest.objects = hashObjects(engine, hash);
    digest.statics = hashStatics(hash);
    digest.value = hash.result();
    return digest;
}

std::string StateDigest::hex() const {
    // Sixteen digits and the terminating zero; %016 pads on the left, so a value of 0x2a comes out
    // as 000000000000002a.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace hp
