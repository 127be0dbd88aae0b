#include "platform/find_queries.h"

#include <bit>

#include "platform/component_casts.h"
#include "platform/console.h"
#include "platform/engine.h"

namespace hp {

void FindQueries::add(const Json& query) {
    if (!query.is_object()) throw ConsoleError("a find query must be an object");
    if (queries_.size() == most) throw ConsoleError("at most " + std::to_string(most) + " queries in one find");
    const std::size_t i = queries_.size();
    if (query.contains("tag")) {
        std::string tag = query["tag"].get<std::string>();
        const bool indexed = TagIndex::covers(tag);
        queries_.push_back({indexed ? By::indexedTag : By::tag, std::move(tag)});
        if (indexed) indexed_.push_back(i);
    } else if (query.contains("name")) {
        queries_.push_back({By::name, query["name"].get<std::string>()});
    } else {
        const TypeInfo& type = Console::typeNamed(query);
        queries_.push_back({By::component, {}, &type, ComponentCasts::targetOf(type)});
        anyComponent_ = true;
    }
    const Query& added = queries_.back();
    if (added.by == By::tag || added.by == By::name) compared_.push_back({added.by == By::tag, std::uint64_t{1} << i, added.text});
}

std::vector<Json> FindQueries::run(Engine& engine) {
    std::vector<Json> found(queries_.size(), Json::array());
    for (std::size_t i : indexed_)
        for (const GameObject* o : engine.tags().all(queries_[i].text, engine.scenes())) found[i].push_back(o->path());
    if (compared_.empty() && !anyComponent_) return found;
    engine.forEachLoadedObject([&](GameObject& o) {
        std::uint64_t matched = walkMatches(o);
        if (!matched) return false;
        const Json path = o.path();
        for (; matched; matched &= matched - 1) found[static_cast<std::size_t>(std::countr_zero(matched))].push_back(path);
        return false;
    });
    return found;
}

inline std::uint64_t FindQueries::walkMatches(const GameObject& o) {
    std::uint64_t bits = 0;
    if (anyComponent_)
        for (const auto& c : o.components()) bits |= matchesOfClass(*c);
    for (const Compared& q : compared_)
        if (q.byTag ? o.tag == q.text : o.name == q.text) bits |= q.bit;
    return bits;
}

inline std::uint64_t FindQueries::matchesOfClass(const Component& c) {
    const std::uint32_t k = c.classIndex();
    if (k >= byClass_.size()) byClass_.resize(k + 1);
    ClassMatches& entry = byClass_[k];
    if (!entry.known) entry = {true, castsOf(c)};
    return entry.bits;
}

std::uint64_t FindQueries::castsOf(const Component& c) const {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < queries_.size(); ++i)
        if (queries_[i].by == By::component && ComponentCasts::isInstance(c, *queries_[i].type, queries_[i].castTarget))
            bits |= std::uint64_t{1} << i;
    return bits;
}

}  // namespace hp
