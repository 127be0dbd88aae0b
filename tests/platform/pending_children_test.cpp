/*
 * Checks that children of inactive objects, which a scene file load leaves pending until they are
 * needed, end up the same as if built at once. Two tests compare whole trees from the engine's own
 * assets, reduced to JSON by describe(). The others write small scenes and check references into
 * and out of pending children, copying, adding siblings, waking, repeated loads, and which errors
 * appear at load and which only on building.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/json_text.h"
#include "platform/scene_file.h"
#include "support/counting_component.h"
#include "support/scene_assets_fixture.h"

namespace hp {
namespace {

using testing::Counter;

// Everything a scene file sets on an object and below it; looking at the
// children builds those still pending.
Json describe(const GameObject& o) {
    Json components = Json::array();
    for (const auto& c : o.components()) {
        Json fields = Json::object();
        // Static fields belong to the type and not to this object, so they would say nothing about
        // what was read for it.
        for (const FieldInfo& f : c->type().fields)
            if (!f.isStatic) fields[f.name] = f.get(c.get());
        components.push_back({{"type", c->type().name}, {"enabled", c->enabled()}, {"fields", fields}});
    }
    Json children = Json::array();
    // Asking for the children builds them at each level, so the description covers the whole tree
    // below the object.
    for (const auto& child : o.children()) children.push_back(describe(*child));
    const Transform& t = o.transform();
    const glm::vec3 p = t.localPosition(), s = t.localScale();
    const glm::quat q = t.localRotation();
    return {{"name", o.name}, {"tag", o.tag}, {"layer", o.layer}, {"active", o.activeSelf()},
            {"transform", {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}},
            {"components", components}, {"children", children}};
}

TEST(PendingChildren, TheLevelSceneBuiltOnDemandIsTheOneBuiltAtOnce) {
    Engine engine;
    const std::filesystem::path file = engine.scenes().scenePath("Level");
    // Both ways of reading share one template store, so a difference in the result cannot come
    // from different templates.
    auto templates = std::make_shared<TemplateStore>(engine.scenes().assetDirectory() / "templates");
    SceneFileCache files;
    const std::unique_ptr<Scene> onDemand = loadSceneFile(file, templates, files);
    JsonTextRules rules;
    // Repeated keys in an object are refused here, so a file that holds one fails in the parser
    // instead of letting one value silently win.
    rules.duplicateKeysAllowed = false;
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::unique_ptr<Scene> atOnce = parseScene(parseJsonText(text, rules), file.string(), *templates);
    // This has to be an ASSERT: the loop indexes both root lists with the same i.
    ASSERT_EQ(onDemand->roots().size(), atOnce->roots().size());
    for (std::size_t i = 0; i < atOnce->roots().size(); ++i) {
        const Json expected = describe(*atOnce->roots()[i]);
        // Comparing inside EXPECT_TRUE limits a failure to the name of the root; EXPECT_EQ would
        // print both trees in full.
        EXPECT_TRUE(describe(*onDemand->roots()[i]) == expected) << expected["name"];
    }
}

TEST(PendingChildren, EveryTemplateReadTheFastWayIsTheOneTheFullParserBuilds) {
    Engine engine;
    const std::filesystem::path directory = engine.scenes().assetDirectory() / "templates";
    TemplateStore templates(directory);
    JsonTextRules rules;
    rules.duplicateKeysAllowed = false;
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::unique_ptr<GameObject> full = parseTemplate(parseJsonText(text, rules), entry.path().string(), templates);
        // A template is known by its file name without the extension, so crate.json would be asked
        // for as crate.
        const GameObject* stored = templates.get(entry.path().stem().string());
        ASSERT_NE(stored, nullptr) << entry.path();
        EXPECT_TRUE(describe(*stored) == describe(*full)) << entry.path();
        ++compared;
    }
    // An empty directory would otherwise pass without a single comparison.
    EXPECT_GT(compared, 0);
}

using PendingScene = testing::SceneAssetsFixture;

TEST_F(PendingScene, ChildrenOfAnInactiveObjectAreFoundReferencedCopiedAndWokenWhenActivated) {
    assets.scene("Level", R"({"scene": "Level", "objects": [
        {"name": "Outside", "components": [{"type": "Counter", "fields": {"partner": "/Holder/B"}}]},
        {"name": "Holder", "active": false, "children": [
            {"name": "A", "active": true, "components": [{"type": "Counter", "fields": {"partner": "../B"}}]},
            {"name": "B", "components": [{"type": "Counter", "fields": {"partner": "/Outside", "designerValue": 4}}]}]}]})");
    engine.scenes().loadNow(std::string("Level"), engine);
    GameObject* outside = GameObject::find("Outside");
    ASSERT_NE(outside, nullptr);
    // The active object refers to a child under the inactive Holder, so resolving this reference
    // needs that child to exist.
    GameObject* b = outside->getComponent<Counter>()->partner.get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->path(), "/Holder/B");
    EXPECT_EQ(b->getComponent<Counter>()->partner.get(), outside);
    // The child has been built and wired, but with its parent inactive it must not have been
    // woken.
    EXPECT_EQ(b->getComponent<Counter>()->awakes, 0);

    GameObject* holder = b->parent();
    // Nothing has activated Holder yet. The copy must still get both children, and A's partner
    // `../B` must be the copied B, not the original.
    GameObject* copy = instantiate(*holder, nullptr);
    ASSERT_EQ(copy->childCount(), 2);
    EXPECT_EQ(copy->child(0)->getComponent<Counter>()->partner.get(), copy->child(1));

    holder->setActive(true);
    // Activation wakes each child exactly once, including B, which was already in use through the
    // reference.
    EXPECT_EQ(holder->child(0)->getComponent<Counter>()->awakes, 1);
    EXPECT_EQ(b->getComponent<Counter>()->awakes, 1);
    EXPECT_EQ(b->getComponent<Counter>()->designerValue, 4);
}

TEST_F(PendingScene, AnObjectAddedUnderAPendingParentComesAfterTheFilesChildren) {
    assets.scene("Level", R"({"scene": "Level", "objects": [
        {"name": "Holder", "active": false, "children": [{"name": "A"}, {"name": "B"}]}, {"name": "Loose"}]})");
    engine.scenes().loadNow(std::string("Level"), engine);
    GameObject* holder = engine.scenes().active().findRoot("Holder");
    // Holder's own children may still be pending here. The newcomer must not take their place: the
    // order is A, B, Loose.
    engine.scenes().active().findRoot("Loose")->setParent(holder);
    ASSERT_EQ(holder->childCount(), 3);
    EXPECT_EQ(holder->child(0)->name, "A");
    EXPECT_EQ(holder->child(2)->name, "Loose");
}

TEST_F(PendingScene, AFileRewrittenBetweenLoadsIsReadAnew) {
    // Both names have five letters, so the rewritten file is exactly as long as the old one and
    // its size alone cannot reveal the change.
    for (const char* name : {"First", "Other"}) {
        assets.scene("Level", std::string(R"({"scene": "Level", "objects": [{"name": ")") + name + R"("}]})");
        engine.scenes().loadNow(std::string("Level"), engine);
        ASSERT_EQ(engine.scenes().active().roots().size(), 1u);
        EXPECT_EQ(engine.scenes().active().roots()[0]->name, name);
    }
}

// From the second build on, the children's reading is kept; each load still
// gets its own objects, wired to its own scene.
TEST_F(PendingScene, ChildrenBuiltLoadAfterLoadAreTheirOwnEachTime) {
    assets.scene("Level", R"({"scene": "Level", "objects": [
        {"name": "Outside"},
        {"name": "Holder", "active": false, "children": [
            {"name": "A", "components": [{"type": "Counter", "fields": {"partner": "/Outside", "designerValue": 4}}],
             "children": [{"name": "Deep", "active": false, "children": [{"name": "Leaf"}]}]}]}]})");
    // Three loads go past the second build, so the last one works from the kept reading.
    for (int load = 0; load < 3; ++load) {
        engine.scenes().loadNow(std::string("Level"), engine);
        ASSERT_EQ(engine.scenes().active().roots().size(), 2u);
        GameObject* holder = engine.scenes().active().roots()[1].get();
        holder->setActive(true);
        ASSERT_EQ(holder->childCount(), 1) << load;
        GameObject* a = holder->child(0);
        // The name is looked up anew in each round: a partner left over from an earlier load would
        // be a different object and fail here.
        EXPECT_EQ(a->getComponent<Counter>()->partner.get(), GameObject::find("Outside")) << load;
        EXPECT_EQ(a->getComponent<Counter>()->designerValue, 4) << load;
        EXPECT_EQ(a->getComponent<Counter>()->awakes, 1) << load;
        ASSERT_EQ(a->childCount(), 1) << load;
        // Deep is itself inactive and stays so; asking for its children is enough to build Leaf,
        // one pending level inside another.
        ASSERT_EQ(a->child(0)->childCount(), 1) << load;
        EXPECT_EQ(a->child(0)->child(0)->path(), "/Holder/A/Deep/Leaf") << load;
    }
}

TEST_F(PendingScene, MalformedTextUnderAnInactiveObjectFailsTheLoadAsAnywhereElse) {
    // The key `layer` appears twice in A. The text is checked in full at load, even below an
    // inactive object whose children are not built yet.
    assets.scene("Level", R"({"scene": "Level", "objects": [
        {"name": "Holder", "active": false, "children": [{"name": "A", "layer": 1, "layer": 2}]}]})");
    try {
        engine.scenes().loadNow(std::string("Level"), engine);
        // Reached only if the load succeeds. FAIL records the failure and leaves the test without
        // throwing, so the handler below does not catch it.
        FAIL() << "loaded";
    } catch (const SceneFileError& e) {
        // The place is given by object names instead of list positions, and only the start of the
        // message is compared.
        EXPECT_NE(std::string(e.what()).find("Level.json: malformed JSON at /objects/Holder/children/A/layer: the key"),
                  std::string::npos)
            << e.what();
    }
}

// What only building finds (an unknown type, a dangling path) is found when
// the children are first needed, and named as at load.
TEST_F(PendingScene, ABadValueUnderAnInactiveObjectFailsWhenItsChildrenAreBuilt) {
    assets.scene("Level", R"({"scene": "Level", "objects": [
        {"name": "Holder", "active": false, "children": [{"name": "A", "components": [{"type": "Nope"}]}]}]})");
    // The text is well formed, so this load must succeed in spite of the unknown type.
    engine.scenes().loadNow(std::string("Level"), engine);
    GameObject* holder = engine.scenes().active().findRoot("Holder");
    try {
        // Activating Holder needs its children, so the error is thrown out of setActive, long
        // after the load has returned.
        holder->setActive(true);
        FAIL() << "built";
    } catch (const SceneFileError& e) {
        // The message still names the scene file and the full object path, although it is raised
        // outside the load.
        EXPECT_NE(std::string(e.what()).find("Level.json: /Holder/A: unknown component type \"Nope\""), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace hp
