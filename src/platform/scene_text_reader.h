#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace hp {

// A piece of a scene file's text: a children array left unread, and how deep
// in the document it sits (the depth limit counts from the document's top).
struct TextSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    int depth = 0;
};

// A scene file read the fast way: every value built except the children of
// inactive plain objects, which stay text until they are needed. The spans
// are keyed by the object entry's member map, which keeps its address when
// the value holding it moves.
struct SceneText {
    nlohmann::json value;
    std::unordered_map<const nlohmann::json::object_t*, TextSpan> laterChildren;
};

// The whole text was checked as JSON (syntax, strings, numbers, depth, keys
// within an object), the unread spans too. nullopt when the text has
// anything this reader does not take: the full parser then reads it and
// names the fault.
std::optional<SceneText> readSceneDocument(std::string_view text, int maxDepth);
// A span read earlier: the array of object entries it holds.
std::optional<SceneText> readObjectEntries(std::string_view text, TextSpan span, int maxDepth);

}  // namespace hp
