#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/reflect.h"

namespace hp {

class Engine;
class GameObject;

// `find`'s questions (a tag, a name or a component type each), read once and
// answered together from the engine's indexes, which keep the walk's order;
// only the default tag, which the tag index leaves out, is found by a walk.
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

    const std::vector<GameObject*>& indexed(const Query& q, Engine& engine) const;

    std::vector<Query> queries_;
    std::vector<std::size_t> walked_;  // default-tag queries, answered by the walk
};

}  // namespace hp
