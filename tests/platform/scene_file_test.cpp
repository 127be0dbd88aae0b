/*
 * Loads scene files and checks the objects, references and template copies they produce, as well
 * as the errors for bad ones. Tests write their files through the fixture's assets, then load them
 * at once with loadNow() or through SceneManager and engine frames. A failed load must leave the
 * current scene in place and wake nothing, which the Counter component helps to show by counting
 * awakes.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "support/counting_component.h"
#include "support/scene_assets_fixture.h"

namespace hp {
namespace {

using testing::Counter;

using SceneFiles = testing::SceneAssetsFixture;

TEST_F(SceneFiles, LoadsObjectsFieldsReferencesAndTemplates) {
    // A path starting with ./ is looked up from the object that holds the component, so ./Head
    // means the soldier's own child.
    assets.templateFile("Soldier", R"({"template": "Soldier", "object":
        {"name": "Soldier", "tag": "EnemyBody", "components": [
            {"type": "Counter", "fields": {"partner": "./Head", "designerValue": 3}}],
         "children": [{"name": "Head", "tag": "EnemyHead"}]}})");
    // GamePlay refers to /Spawn/Point, which comes later in the file and is inactive, so
    // references can be resolved only once the objects exist, and without the active-only lookup.
    assets.scene("Level", R"({"scene": "Level", "objects": [
        {"name": "GamePlay", "layer": 8,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
         "components": [{"type": "Counter", "fields": {
             "partner": "template:Soldier", "friends": ["/Spawn/Point", "/Spawn"], "designerValue": 5}}]},
        {"name": "Spawn", "active": false, "children": [{"name": "Point"}]}]})");
    engine.scenes().loadNow(std::string("Level"), engine);

    EXPECT_EQ(engine.scenes().active().buildIndex(), 1);
    GameObject* gamePlay = GameObject::find("GamePlay");
    ASSERT_NE(gamePlay, nullptr);
    EXPECT_EQ(gamePlay->layer, 8);
    EXPECT_NEAR(gamePlay->transform().eulerAngles().y, 90.0f, 1e-3f);
    auto* c = gamePlay->getComponent<Counter>();
    EXPECT_EQ(c->designerValue, 5);
    EXPECT_EQ(c->awakes, 1);
    ASSERT_EQ(c->friends.size(), 2u);
    EXPECT_EQ(c->friends[0]->path(), "/Spawn/Point");
    EXPECT_EQ(c->friends[1]->path(), "/Spawn");
    EXPECT_FALSE(c->friends[1]->activeInHierarchy());

    GameObject* soldier = instantiate(*c->partner, glm::vec3(0), glm::quat(1, 0, 0, 0));
    auto* copied = soldier->getComponent<Counter>();
    // The copy must point to its own Head and not to the one in the template.
    EXPECT_EQ(copied->partner.get(), soldier->child(0));
    EXPECT_EQ(copied->designerValue, 3);
    // Only the copy's Head is found, so the template's own objects stay out of lookups by tag.
    EXPECT_EQ(GameObject::findGameObjectsWithTag("EnemyHead").size(), 1u);
}

TEST_F(SceneFiles, TemplateInstancesInAFileAreCopiesWithTheirOwnOverrides) {
    assets.templateFile("Rig", R"({"template": "Rig", "object": {"name": "Rig", "layer": 3,
        "components": [{"type": "Counter", "fields": {"partner": "./Camera", "designerValue": 2}}],
        "children": [{"name": "Camera"}]}})");
    // The three instances change different things: name and position, the active flag and an added
    // child, and component fields. An override changes the component that came from the template
    // and does not add a second one.
    assets.scene("Level", R"({"scene": "Level", "objects": [
        {"template": "Rig", "name": "OnFoot", "transform": {"position": [1, 0, 0]}},
        {"template": "Rig", "active": false, "children": [{"name": "Extra"}]},
        {"template": "Rig", "name": "Tuned", "overrides": {"Counter": {"designerValue": 7, "partner": "/OnFoot"}}}]})");
    engine.scenes().loadNow(std::string("Level"), engine);
    GameObject* tuned = GameObject::find("Tuned");
    ASSERT_NE(tuned, nullptr);
    EXPECT_EQ(tuned->getComponents<Counter>().size(), 1u);
    EXPECT_EQ(tuned->getComponent<Counter>()->designerValue, 7);
    EXPECT_EQ(tuned->getComponent<Counter>()->partner->path(), "/OnFoot");
    GameObject* onFoot = GameObject::find("OnFoot");
    ASSERT_NE(onFoot, nullptr);
    EXPECT_EQ(onFoot->layer, 3);
    EXPECT_EQ(onFoot->getComponent<Counter>()->designerValue, 2) << "the template keeps its own values";
    EXPECT_EQ(onFoot->transform().position(), glm::vec3(1, 0, 0));
    // ./Camera is resolved again for the instance, so it leads to this object's own child.
    EXPECT_EQ(onFoot->getComponent<Counter>()->partner.get(), onFoot->child(0));
    const Scene& scene = engine.scenes().active();
    ASSERT_EQ(scene.roots().size(), 3u);
    // An instance without a name keeps the template's. Its own children are added to those of the
    // template, so Camera and Extra make two.
    EXPECT_EQ(scene.roots()[1]->name, "Rig");
    EXPECT_FALSE(scene.roots()[1]->activeSelf());
    EXPECT_EQ(scene.roots()[1]->childCount(), 2);
}

// One faulty scene: what becomes the test's name, and objects is a piece of JSON that goes into
// the object list after a sound object.
struct BadScene {
    const char* what;
    const char* objects;
    const char* mustName;  // besides the file
};

// SceneFiles already brings the Test base, so only the parameter interface is added. TestWithParam
// would bring Test in a second time.
class BrokenSceneFiles : public SceneFiles, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BrokenSceneFiles, FailWithOneLineNamingFileObjectAndFieldAndRunNothing) {
    const BadScene& bad = GetParam();
    // The sound object comes first, so a loader that woke objects while still reading would show
    // up in the awake count and in the search for Fine.
    assets.scene("Level", std::string(R"({"scene": "Level", "objects": [
        {"name": "Fine", "components": [{"type": "Counter"}]}, )") + bad.objects + "]}");
    // The counter is static and may already hold awakes from earlier tests, so only the difference
    // counts.
    const int awakesBefore = Counter::liveAwakes;
    try {
        engine.scenes().loadNow(std::string("Level"), engine);
        FAIL() << bad.what << " loaded";
    } catch (const SceneFileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Level.json"), std::string::npos) << message;
        EXPECT_NE(message.find(bad.mustName), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    EXPECT_EQ(Counter::liveAwakes, awakesBefore);
    EXPECT_EQ(GameObject::find("Fine"), nullptr);
    // A build index of -1 shows that Level, which has index 1, did not become the active scene.
    EXPECT_EQ(engine.scenes().active().buildIndex(), -1);
}

// The numeric rows sit beyond different limits. 1e400 is too large for a double, so parsing
// already fails. 1e300 fits a double but not a float, whose largest value is about 3.4e38.
// 4294967296 is 2 to the power of 32 and would turn into 0 if it were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSceneFiles,
    ::testing::Values(
        BadScene{"unknown type", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
                 "/A/B: unknown component type \"Nope\""},
        BadScene{"unknown field", R"({"name": "A", "components": [{"type": "Counter", "fields": {"nope": 1}}]})",
                 "/A: Counter.nope"},
        BadScene{"wrong value type",
                 R"({"name": "A", "components": [{"type": "Counter", "fields": {"designerValue": "five"}}]})",
                 "/A: Counter.designerValue: expected integer"},
        BadScene{"dangling path",
                 R"({"name": "A", "components": [{"type": "Counter", "fields": {"friends": ["/Fine", "/Gone"]}}]})",
                 "/A: Counter.friends: [1]: no object at \"/Gone\""},
        BadScene{"missing template",
                 R"({"name": "A", "components": [{"type": "Counter", "fields": {"partner": "template:Gone"}}]})",
                 "/A: Counter.partner"},
        BadScene{"unknown object key", R"({"name": "A", "colour": 3})", "/A: unknown key \"colour\""},
        BadScene{"bad layer", R"({"name": "A", "layer": 40})", "/A: layer"},
        BadScene{"overrides without a template", R"({"name": "A", "overrides": {"Counter": {}}})",
                 "/A: \"overrides\" needs a \"template\""},
        BadScene{"raw byte", "{\"name\": \"A\", \"components\": [{\"type\": \"Counter\", \"fields\": {\"partner\": \"\xff\"}}]}",
                 "/objects/A/components/Counter/fields/partner: "},
        BadScene{"number overflow",
                 R"({"name": "A", "components": [{"type": "Counter", "fields": {"designerValue": 1e400}}]})",
                 "/objects/A/components/Counter/fields/designerValue: "},
        BadScene{"float out of range", R"({"name": "A", "transform": {"position": [1e300, 0, 0]}})",
                 "/A: transform: expected number within float range"},
        BadScene{"int out of range",
                 R"({"name": "A", "components": [{"type": "Counter", "fields": {"designerValue": 4294967296}}]})",
                 "/A: Counter.designerValue: expected integer"},
        BadScene{"duplicate key", R"({"name": "A", "layer": 1, "layer": 2})", "/objects/A/layer: the key \"layer\" appears twice"}),
    [](const auto& info) {
        // Test names may not contain spaces, so "wrong value type" becomes wrong_value_type. The
        // texts must also differ from one another, since Google Test refuses duplicate names.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(SceneFiles, MalformedJsonAndMissingFilesAreErrors) {
    // The text breaks off inside the object list. The loads after it ask for a scene with no file
    // written here, for index 7 and for a name that is a path out of the folder.
    assets.scene("Level", R"({"scene": "Level", "objects": [)");
    EXPECT_THROW(engine.scenes().loadNow(std::string("Level"), engine), SceneFileError);
    EXPECT_THROW(engine.scenes().loadNow(std::string("Start"), engine), SceneFileError);
    EXPECT_THROW(engine.scenes().loadNow(7, engine), SceneFileError);
    EXPECT_THROW(engine.scenes().loadNow(std::string("../etc/passwd"), engine), SceneFileError);
}

TEST_F(SceneFiles, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    assets.scene("Level", R"({"scene": "Level", "objects": [{"name": "Arrived"}]})");
    auto load = SceneManager::loadSceneAsync(1);
    // Activation is held back before the first frame runs, as the load could otherwise finish
    // during that frame.
    load->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) engine.frame(1.0f / 60.0f);
    // Progress waits at 0.9 however many frames pass, and the new objects cannot be found yet.
    // Once activation is allowed, a single frame completes the load.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(GameObject::find("Arrived"), nullptr);
    load->allowSceneActivation = true;
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(load->isDone);
    EXPECT_NE(GameObject::find("Arrived"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
}

TEST_F(SceneFiles, GameRequestedLoadOfABrokenSceneIsReportedAndKeepsTheCurrentScene) {
    assets.scene("Start", R"({"scene": "Start", "objects": [{"name": "Here"}]})");
    assets.scene("Level", R"({"scene": "Level", "objects": [{"name": 5}]})");
    engine.scenes().loadNow(0, engine);
    // The request is carried out during the next frame, where the caller can no longer catch an
    // error. The message is therefore kept in failure() instead of being thrown out of frame().
    SceneManager::loadScene(1);
    engine.frame(1.0f / 60.0f);
    ASSERT_TRUE(engine.scenes().failure().has_value());
    EXPECT_NE(engine.scenes().failure()->find("Level.json"), std::string::npos);
    EXPECT_NE(GameObject::find("Here"), nullptr);
}

}  // namespace
}  // namespace hp
