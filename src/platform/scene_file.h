#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/json_text.h"
#include "platform/reflect.h"
#include "platform/scene.h"

namespace hp {

// A scene or template file that cannot be loaded. The message is one line
// naming the file, the object path and the field.
struct SceneFileError : std::runtime_error {
    // Names and keys quoted from the file may hold any byte: they are spelled out.
    explicit SceneFileError(const std::string& what) : std::runtime_error(printableText(what)) {}
};

// Template prototypes, loaded from assets/templates/NAME.json on first use.
// They never take part in the frame; copies of them do.
class TemplateStore {
public:
    explicit TemplateStore(std::filesystem::path directory) : directory_(std::move(directory)) {}
    GameObject* get(const std::string& name);

private:
    std::filesystem::path directory_;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> prototypes_;
    std::set<std::string, std::less<>> loading_;
};

// Builds a whole scene off-line; nothing of it runs until the caller takes it live.
struct SceneSource;

// Scene files read before: one loaded again with the same text (the level
// scene, level after level) is checked and read once.
class SceneFileCache {
public:
    std::shared_ptr<const SceneSource> read(const std::filesystem::path& file);

private:
    std::map<std::string, std::shared_ptr<const SceneSource>, std::less<>> files_;
};

// Children of inactive objects are built when first needed, from the file's
// text, which the scene keeps until then.
std::unique_ptr<Scene> loadSceneFile(const std::filesystem::path& file, const std::shared_ptr<TemplateStore>& templates,
                                     SceneFileCache& cache);
std::unique_ptr<Scene> parseScene(const Json& document, const std::string& fileLabel, TemplateStore& templates);
std::unique_ptr<GameObject> parseTemplate(const Json& document, const std::string& fileLabel, TemplateStore& templates);

}  // namespace hp
