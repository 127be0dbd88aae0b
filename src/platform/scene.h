#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/reflect.h"

namespace hp {

// A loaded scene (or the persistent set): the roots it owns. While `live`,
// its active objects take part in the frame.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    void setBuildIndex(int index) { buildIndex_ = index; }
    bool live() const { return live_; }

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* addRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> removeRoot(GameObject* root);
    GameObject* findRoot(std::string_view name) const;

    // Named JSON sections that a scene file carries beside its objects.
    const Json& section(const std::string& name) const;
    void setSections(Json sections) { sections_ = std::move(sections); }

    // Brings the scene into the frame: awakes and enables its active objects.
    void goLive();

private:
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    Json sections_ = Json::object();
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace hp
