#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

class GameObject;
class Scene;

// The one path grammar shared by scene files, the console and tools:
// "/Root/Child" from a scene's roots, "./Child" or "../Sibling" from a
// holder object, "template:NAME" or "template:NAME/Child" from the templates.
struct ScenePath {
    static bool isTemplate(std::string_view path);
    static std::string_view templateName(std::string_view path);  // "NAME"
    static std::string_view templateRest(std::string_view path);  // "Child/Grandchild" or ""
    static bool isRelative(std::string_view path);

    // Walks "A/B" down from `from` by child names ("." and ".." allowed).
    static GameObject* walk(GameObject* from, std::string_view relative);
    // An absolute path among the given scenes' roots, searched in order.
    static GameObject* findAbsolute(const std::vector<const Scene*>& scenes, std::string_view path);
};

}  // namespace hp
