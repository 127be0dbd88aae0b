#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/scene.h"
#include "platform/scene_file.h"

namespace hp {

class Engine;

// An asynchronous scene load: progress stops at 0.9 until activation is allowed.
struct AsyncOperation {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// The build list, the loaded scene, the persistent set and scene changes.
class Scenes {
public:
    Scenes();
    ~Scenes();

    void setAssetDirectory(std::filesystem::path dir);
    const std::filesystem::path& assetDirectory() const { return assetDir_; }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOf(const std::string& name) const;  // -1 when not in the list

    Scene& active() { return *active_; }
    const Scene& active() const { return *active_; }
    Scene& persistent() { return persistent_; }
    std::vector<const Scene*> loaded() const { return {active_.get(), &persistent_}; }
    TemplateStore& templates() { return *templates_; }
    // Data read from the asset folder and shared between scenes (animator
    // controllers): held while these assets are, so a scene loaded again finds it read.
    void keepWithAssets(std::shared_ptr<const void> shared) { keptWithAssets_.push_back(std::move(shared)); }

    // Game-side requests; they take effect at the end of the frame.
    void requestLoad(std::variant<int, std::string> scene);
    std::shared_ptr<AsyncOperation> requestLoadAsync(std::variant<int, std::string> scene);
    // Loads at once (console, start-up); throws SceneFileError on a bad scene.
    void loadNow(std::variant<int, std::string> scene, Engine& engine);
    // End of frame: a requested load, or a step of an asynchronous one.
    void applyRequests(Engine& engine);
    // Destroys every loaded object, the persistent ones too (shutdown).
    void unloadAll(Engine& engine);
    // A load requested by the game that failed; the host reports it and stops.
    const std::optional<std::string>& failure() const { return failure_; }

    std::filesystem::path scenePath(const std::string& name) const;

private:
    std::string resolveName(const std::variant<int, std::string>& scene) const;
    std::unique_ptr<Scene> build(const std::string& name);
    void activate(std::unique_ptr<Scene> next, Engine& engine);
    static void destroyRoots(Scene& scene, Engine& engine);

    std::filesystem::path assetDir_;
    std::vector<std::string> buildList_;
    std::unique_ptr<Scene> active_;
    Scene persistent_{"DontDestroyOnLoad", -1};
    std::shared_ptr<TemplateStore> templates_;  // shared with children still to build
    SceneFileCache files_;
    std::vector<std::shared_ptr<const void>> keptWithAssets_;  // goes before the templates it may refer to

    struct Request {
        std::string name;
        std::shared_ptr<AsyncOperation> async;  // null for a plain load
        std::unique_ptr<Scene> built;
    };
    std::optional<Request> request_;
    std::optional<std::string> failure_;
};

// Game-facing scene loading, as the menus call it.
struct SceneManager {
    static void loadScene(int buildIndex);
    static void loadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    static int activeSceneIndex();
    static std::string activeSceneName();
};

}  // namespace hp
