#include "platform/find_queries.h"

#include <bit>

#include "platform/console.h"
#include "platform/engine.h"

namespace hp {

void BitsByType::insert(const TypeInfo* type, std::uint64_t bits) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    std::size_t i = slotOf(type);
    while (slots_[i].first) i = (i + 1) & mask();
    slots_[i] = {type, bits};
    ++used_;
}

void BitsByType::grow() {
    std::vector<std::pair<const TypeInfo*, std::uint64_t>> old(slots_.size() * 2);
    old.swap(slots_);
    used_ = 0;
    for (const auto& [type, bits] : old)
        if (type) insert(type, bits);
}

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
        queries_.push_back({By::component, {}, &Console::typeNamed(query)});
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
        for (const auto& c : o.components()) bits |= matchesOfType(*c);
    for (const Compared& q : compared_)
        if (q.byTag ? o.tag == q.text : o.name == q.text) bits |= q.bit;
    return bits;
}

inline std::uint64_t FindQueries::matchesOfType(const Component& c) {
    const TypeInfo* type = &c.type();
    if (type == lastType_) return lastBits_;
    const std::uint64_t* known = byType_.find(type);
    const std::uint64_t bits = known ? *known : castsOfType(c);
    if (!known) byType_.insert(type, bits);
    lastType_ = type;
    lastBits_ = bits;
    return bits;
}

// A component is always of its TypeInfo's class, so the casts for one
// type answer for every component of it.
std::uint64_t FindQueries::castsOfType(const Component& c) const {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < queries_.size(); ++i)
        if (queries_[i].by == By::component && queries_[i].type->isInstance(&c)) bits |= std::uint64_t{1} << i;
    return bits;
}

}  // namespace hp
