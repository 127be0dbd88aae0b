/*
 * Splits slash-separated paths and resolves them to objects. templateName and templateRest return
 * the two halves of one template path, walk follows segments through the object tree, and
 * findAbsolute picks a root by name and hands the remainder to walk. The views returned point into
 * the caller's text, which must outlive them.
 */
#include "platform/scene_path.h"

#include "platform/game_object.h"
#include "platform/scene.h"

namespace hp {

namespace {
constexpr std::string_view templatePrefix = "template:";

std::string_view firstSegment(std::string_view path, std::string_view& rest) {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}
}  // namespace

bool ScenePath::isTemplate(std::string_view path) { return path.starts_with(templatePrefix); }

// Needs a path that isTemplate accepts: substr throws when the text is shorter than the prefix.
std::string_view ScenePath::templateName(std::string_view path) {
    std::string_view rest;
    return firstSegment(path.substr(templatePrefix.size()), rest);
}

std::string_view ScenePath::templateRest(std::string_view path) {
    std::string_view rest;
    firstSegment(path.substr(templatePrefix.size()), rest);
    return rest;
}

bool ScenePath::isRelative(std::string_view path) { return path == "." || path.starts_with("./") || path.starts_with(".."); }

GameObject* ScenePath::walk(GameObject* from, std::string_view relative) {
    GameObject* at = from;
    while (at && !relative.empty()) {
        std::string_view rest;
        const std::string_view segment = firstSegment(relative, rest);
        // A null from parent() or findChild() ends the loop and is the result. Empty segments are
        // skipped, so "A//B" walks like "A/B".
        if (segment == "..") at = at->parent();
        else if (!segment.empty() && segment != ".") at = at->findChild(segment);
        relative = rest;
    }
    return at;
}

GameObject* ScenePath::findAbsolute(const std::vector<const Scene*>& scenes, std::string_view path) {
    if (!path.starts_with('/')) return nullptr;
    std::string_view rest;
    const std::string_view rootName = firstSegment(path.substr(1), rest);
    for (const Scene* scene : scenes) {
        for (const auto& root : scene->roots()) {
            if (root->name != rootName) continue;
            // Roots may share a name: when this one lacks the rest, the next match is tried.
            if (GameObject* found = walk(root.get(), rest)) return found;
        }
    }
    return nullptr;
}

}  // namespace hp
