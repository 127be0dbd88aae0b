#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/reflect.h"

namespace hp {

class Component;
class Engine;
class GameObject;

// Bits by component type, for the inner loop of a walk: open addressing on
// the pointer, which a general hash map's division makes several times slower.
class BitsByType {
public:
    const std::uint64_t* find(const TypeInfo* type) const {
        for (std::size_t i = slotOf(type);; i = (i + 1) & mask()) {
            if (slots_[i].first == type) return &slots_[i].second;
            if (!slots_[i].first) return nullptr;
        }
    }
    void insert(const TypeInfo* type, std::uint64_t bits);

private:
    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t slotOf(const TypeInfo* type) const {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull) & mask();
    }
    void grow();

    std::vector<std::pair<const TypeInfo*, std::uint64_t>> slots_ =
        std::vector<std::pair<const TypeInfo*, std::uint64_t>>(64);
    std::size_t used_ = 0;
};

// `find`'s questions (a tag, a name or a component type each), read once and
// answered together: tags from the engine's tag index, which keeps the walk's
// order, the rest from one walk over the loaded objects.
class FindQueries {
public:
    static constexpr std::size_t most = 64;

    // Throws ConsoleError for a query that is not one.
    void add(const Json& query);
    // The paths matching each query, in the order the queries came.
    std::vector<Json> run(Engine& engine);

private:
    enum class By { indexedTag, tag, name, component };
    struct Query {
        By by;
        std::string text;
        const TypeInfo* type = nullptr;
    };

    // A tag or a name that each object of the walk is compared with.
    struct Compared {
        bool byTag;
        std::uint64_t bit;
        std::string text;
    };

    // Bit i: the object answers walked query i.
    std::uint64_t walkMatches(const GameObject& o);
    std::uint64_t matchesOfType(const Component& c);
    std::uint64_t castsOfType(const Component& c) const;

    std::vector<Query> queries_;
    std::vector<std::size_t> indexed_;  // answered from the tag index
    std::vector<Compared> compared_;
    bool anyComponent_ = false;
    // Kept across runs: a component's type never changes. Neighbouring
    // components are often of one type, so the last one is kept at hand.
    BitsByType byType_;
    const TypeInfo* lastType_ = nullptr;
    std::uint64_t lastBits_ = 0;
};

}  // namespace hp
