#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/reflect.h"

namespace hp {

class Component;
class Engine;
class GameObject;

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
        std::uint32_t castTarget = 0;  // the type's column in the engine's cast table
    };

    // A tag or a name that each object of the walk is compared with.
    struct Compared {
        bool byTag;
        std::uint64_t bit;
        std::string text;
    };

    // The queries a component class answers, once it has been met.
    struct ClassMatches {
        bool known = false;
        std::uint64_t bits = 0;
    };

    // Bit i: the object answers walked query i.
    std::uint64_t walkMatches(const GameObject& o);
    std::uint64_t matchesOfClass(const Component& c);
    std::uint64_t castsOf(const Component& c) const;

    std::vector<Query> queries_;
    std::vector<std::size_t> indexed_;  // answered from the tag index
    std::vector<Compared> compared_;
    bool anyComponent_ = false;
    // By Component::classIndex, kept across runs: a component's class never changes.
    std::vector<ClassMatches> byClass_;
};

}  // namespace hp
