/*
 * Carries the game from one scene to the next. A request only records a checked name;
 * applyRequests later builds that scene while the current one is still in place, then destroys the
 * old roots and takes the new scene live. An asynchronous request may stay built over several
 * calls until its activation is allowed, while loadNow does everything in one call. Scene changes
 * leave the persistent set alone; unloadAll destroys its roots too.
 */
#include "platform/scene_manager.h"

#include <cctype>
#include <fstream>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/profile_store.h"

namespace hp {
namespace {

// One to 64 letters, digits, underscores or hyphens. Dots and slashes are refused, since the name
// becomes a file name in scenePath.
bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-') return false;
    return true;
}

}  // namespace

// An empty live scene, so active() has something to return before the first load.
Scenes::Scenes() : active_(std::make_unique<Scene>("", -1)) {
    active_->goLive();
    persistent_.goLive();
    setAssetDirectory(HP_ASSET_DIR);
}

Scenes::~Scenes() = default;

void Scenes::setAssetDirectory(std::filesystem::path dir) {
    assetDir_ = std::move(dir);
    // A new store rather than a cleared one: pending children built from the old directory still
    // share the old store.
    templates_ = std::make_shared<TemplateStore>(assetDir_ / "templates");
    files_ = {};
    keptWithAssets_.clear();
    buildList_.clear();
    std::ifstream in(assetDir_ / "scenes" / "build.json");
    if (!in) return;
    try {
        const Json list = Json::parse(in);
        for (const Json& name : list.at("scenes")) buildList_.push_back(name.get<std::string>());
    } catch (const Json::exception& e) {
        Debug::log(std::string("The build list is unreadable: ") + e.what());
        // Drops the names read before the bad entry too, so no index is answered from half a list.
        buildList_.clear();
    }
}

int Scenes::buildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

std::filesystem::path Scenes::scenePath(const std::string& name) const { return assetDir_ / "scenes" / (name + ".json"); }

std::string Scenes::resolveName(const std::variant<int, std::string>& scene) const {
    if (const int* index = std::get_if<int>(&scene)) {
        // With three scenes listed, 0 to 2 are valid; -1 and 3 throw.
        if (*index < 0 || *index >= static_cast<int>(buildList_.size()))
            throw SceneFileError("no scene at build index " + std::to_string(*index));
        return buildList_[static_cast<std::size_t>(*index)];
    }
    const std::string& name = std::get<std::string>(scene);
    if (!isPlainName(name)) throw SceneFileError("not a scene name: \"" + name + "\"");
    return name;
}

std::unique_ptr<Scene> Scenes::build(const std::string& name) {
    const std::filesystem::path file = scenePath(name);
    std::unique_ptr<Scene> scene = loadSceneFile(file, templates_, files_);
    // A file copied under another name would answer the wrong name or index.
    if (scene->name() != name)
        throw SceneFileError(file.string() + ": /: the file calls itself \"" + scene->name() + "\", not \"" + name + "\"");
    const int listed = buildIndexOf(name);
    // An index in the file is optional but must agree with the list: 2 in the file and 3 in the
    // list throws. Without one the list's index is taken, which is -1 for an unlisted scene.
    if (scene->buildIndex() >= 0 && scene->buildIndex() != listed)
        throw SceneFileError(file.string() + ": /: buildIndex " + std::to_string(scene->buildIndex()) +
                             (listed < 0 ? " but the scene is not in the build list"
                                         : " but the build list has it at " + std::to_string(listed)));
    if (scene->buildIndex() < 0) scene->setBuildIndex(listed);
    return scene;
}

void Scenes::requestLoad(std::variant<int, std::string> scene) {
    try {
        // Replaces a waiting request, along with any scene built for it. A refused name throws
        // before the assignment, so the earlier request then stays.
        request_ = Request{resolveName(scene), nullptr, nullptr};
    } catch (const SceneFileError& e) {
        failure_ = e.what();
        Debug::log(std::string("Scene load failed: ") + e.what());
    }
}

std::shared_ptr<AsyncOperation> Scenes::requestLoadAsync(std::variant<int, std::string> scene) {
    auto operation = std::make_shared<AsyncOperation>();
    try {
        request_ = Request{resolveName(scene), operation, nullptr};
    } catch (const SceneFileError& e) {
        failure_ = e.what();
        Debug::log(std::string("Scene load failed: ") + e.what());
    }
    return operation;
}

void Scenes::applyRequests(Engine& engine) {
    if (!request_) return;
    Request& r = *request_;
    if (!r.built) {
        engine.profile().flush();  // building can take long: nothing waits for it unsaved
        try {
            r.built = build(r.name);
        } catch (const SceneFileError& e) {
            failure_ = e.what();
            Debug::log(std::string("Scene load failed: ") + e.what());
            request_.reset();
            return;
        }
        if (r.async) r.async->progress = 0.9f;
    }
    // The built scene stays in the request, so later calls skip the build and only test this flag
    // again.
    if (r.async && !r.async->allowSceneActivation) return;
    std::unique_ptr<Scene> next = std::move(r.built);
    std::shared_ptr<AsyncOperation> async = r.async;
    // Cleared before activation, because hooks run by activate may request another load, which a
    // later reset would drop. r is dead from here on, so what is needed was moved or copied out
    // first.
    request_.reset();
    activate(std::move(next), engine);
    if (async) {
        async->progress = 1.0f;
        async->isDone = true;
    }
}

void Scenes::loadNow(std::variant<int, std::string> scene, Engine& engine) {
    engine.profile().flush();  // building can take long: nothing waits for it unsaved
    // Resolving and building come first, so if either throws, the current scene is untouched.
    activate(build(resolveName(scene)), engine);
}

void Scenes::destroyRoots(Scene& scene, Engine& engine) {
    // Walks the scene's own list, so roots must not leave it before processDestructions.
    for (const auto& root : scene.roots()) engine.destroy(root.get());
    engine.processDestructions();
}

void Scenes::activate(std::unique_ptr<Scene> next, Engine& engine) {
    engine.profile().flush();
    destroyRoots(*active_, engine);
    // Old roots are gone before the switch, and the switch comes before goLive, so awake hooks
    // that ask for the active scene get the new one.
    active_ = std::move(next);
    active_->goLive();
}

void Scenes::unloadAll(Engine& engine) {
    destroyRoots(*active_, engine);
    destroyRoots(persistent_, engine);
}

void SceneManager::loadScene(int buildIndex) { Engine::current().scenes().requestLoad(buildIndex); }
void SceneManager::loadScene(const std::string& name) { Engine::current().scenes().requestLoad(name); }
std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    return Engine::current().scenes().requestLoadAsync(buildIndex);
}
std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    return Engine::current().scenes().requestLoadAsync(name);
}
int SceneManager::activeSceneIndex() { return Engine::current().scenes().active().buildIndex(); }
std::string SceneManager::activeSceneName() { return Engine::current().scenes().active().name(); }

}  // namespace hp
