/*
 * Turns JSON find queries into typed ones and answers them together, with one array of object
 * paths per query. Queries the engine's indexes can answer are read from there; the rest share a
 * single walk over the loaded objects.
 */
#include "platform/find_queries.h"

#include "platform/console.h"
#include "platform/engine.h"

namespace hp {

void FindQueries::add(const Json& query) {
    if (!query.is_object()) throw ConsoleError("a find query must be an object");
    if (queries_.size() == most) throw ConsoleError("at most " + std::to_string(most) + " queries in one find");
    if (query.contains("tag")) {
        std::string tag = query["tag"].get<std::string>();
        const bool indexed = TagIndex::covers(tag);
        // Taken before the push below, so it is the position this query is about to get.
        if (!indexed) walked_.push_back(queries_.size());
        queries_.push_back({indexed ? By::indexedTag : By::tag, std::move(tag)});
    } else if (query.contains("name")) {
        queries_.push_back({By::name, query["name"].get<std::string>()});
    } else {
        queries_.push_back({By::component, {}, &Console::typeNamed(query)});
    }
}

const std::vector<GameObject*>& FindQueries::indexed(const Query& q, Engine& engine) const {
    if (q.by == By::indexedTag) return engine.tags().all(q.text, engine.scenes());
    if (q.by == By::name) return engine.names().all(q.text, engine.scenes());
    return engine.holders().of(*q.type, engine.scenes());
}

std::vector<Json> FindQueries::run(Engine& engine) {
    // A query that matches nothing keeps its empty array, so answers and queries stay aligned by
    // position.
    std::vector<Json> found(queries_.size(), Json::array());
    for (std::size_t i = 0; i < queries_.size(); ++i)
        if (queries_[i].by != By::tag)
            for (const GameObject* o : indexed(queries_[i], engine)) found[i].push_back(o->path());
    if (walked_.empty()) return found;
    engine.forEachLoadedObject([&](GameObject& o) {
        // Every walked query asks for the same default tag, so one test and one path serve them
        // all.
        if (o.tag != TagIndex::untagged) return false;
        const Json path = o.path();
        for (std::size_t i : walked_) found[i].push_back(path);
        return false;
    });
    return found;
}

}  // namespace hp
