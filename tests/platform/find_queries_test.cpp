/*
 * Guards a prepared find against stale answers. One command with four queries is prepared before
 * any object exists, then run after each of a series of scene changes. Each answer is compared
 * with a fresh walk over the loaded objects and with the same command handled unprepared. The
 * changes build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/engine.h"
#include "support/counting_component.h"

namespace hp {
namespace {

// A find asked again and again (prepared) answers as a fresh walk over the
// scene would, in tree order, as objects move, retag, sleep and go.
struct FindQueriesTest : ::testing::Test {
    // The declaration order is needed: the console is built on the engine, and the command is
    // prepared by the console.
    Engine engine;
    Console console{engine, 1.0f / 60.0f};
    PreparedCommand find = console.prepare(Json::parse(
        R"({"op":"find","each":[{"tag":"EnemyHead"},{"component":"Counter"},{"name":"Head"},{"tag":"Untagged"}]})"));

    static bool hasCounter(const GameObject& o) { return o.getComponent<testing::Counter>() != nullptr; }

    Json walked() const {
        // One list for each entry of the command's "each", in the same order, so the two results
        // can be compared whole.
        Json found = Json::array({Json::array(), Json::array(), Json::array(), Json::array()});
        engine.forEachLoadedObject([&](GameObject& o) {
            if (o.tag == "EnemyHead") found[0].push_back(o.path());
            if (hasCounter(o)) found[1].push_back(o.path());
            if (o.name == "Head") found[2].push_back(o.path());
            if (o.tag == "Untagged") found[3].push_back(o.path());
            return false;
        });
        return found;
    }
};

TEST_F(FindQueriesTest, AnswersAsAWalkWouldAfterEachChange) {
    GameObject* a = engine.create("A");
    GameObject* b = engine.create("B");
    GameObject* head = engine.create("Head", a);
    GameObject* other = engine.create("Head", b);
    // Tagged in an order that differs from the tree's, so an answer listed by time of tagging
    // would not match the walk.
    for (GameObject* o : {other, head, b}) o->tag = "EnemyHead";
    b->addComponent<testing::Counter>();
    head->addComponent<testing::Counter>();
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"a reparent", [&] { b->setParent(head); }},
        {"a sibling move", [&] { a->transform().setAsLastSibling(); }},
        {"a retag", [&] { head->tag = "Untagged"; }},
        {"a tag taken", [&] { a->tag = "EnemyHead"; }},
        {"a parent asleep", [&] { head->setActive(false); }},
        {"the parent awake", [&] { head->setActive(true); }},
        {"a destroy run", [&] {
             // Destroying is followed by a frame, so the comparison comes after the object's
             // removal has been carried out.
             engine.destroy(other);
             engine.frame(1.0f / 60.0f);
         }},
        {"a late object", [&] { engine.create("Head")->tag = "EnemyHead"; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        const Json answer = find.run();
        ASSERT_EQ(answer["ok"], true) << answer.dump();
        EXPECT_EQ(answer["found"], walked()) << "after " << what;
        EXPECT_EQ(console.handle(find.command()), answer) << "after " << what;
    }
    // Head was retagged and the other Head destroyed, which leaves A, B under its new parent, and
    // the late Head.
    EXPECT_EQ(find.run()["found"][0], Json::array({"/A", "/A/Head/B", "/Head"}));
}

}  // namespace
}  // namespace hp
