/*
 * Compares a GameObject's typed component look-ups with a plain dynamic_cast scan, then checks the
 * searches through children, parents and the whole scene. The first test builds random objects and
 * asks random questions about them, all from one generator with a fixed seed, and a failure prints
 * its step. The second uses a small fixed tree whose answers are written out by hand.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/engine.h"

namespace hp {
namespace {

// A small class tree: look-ups by a base, a middle and a leaf class, and by
// classes that share no branch.
struct Vehicle : Component {};
struct Tank : Vehicle {};
struct HeavyTank : Tank {};
struct Sensor : Component {};
struct Radar final : Sensor {};
struct Plain final : Component {};

// What a cast over the object's components answers, in their order.
template <class T>
std::vector<T*> castAll(const GameObject& o) {
    std::vector<T*> out;
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Holds the list, first-match and by-type look-ups against one cast list. No match must give an
// empty list and a null pointer; with several matches the first in component order wins.
template <class T>
void expectLookupsMatchCasts(const GameObject& o, int step) {
    const std::vector<T*> expected = castAll<T>(o);
    EXPECT_EQ(o.getComponents<T>(), expected) << "step " << step;
    EXPECT_EQ(o.getComponent<T>(), expected.empty() ? nullptr : expected.front()) << "step " << step;
    if constexpr (!std::is_abstract_v<T>) {
        Component* byType = o.getComponent(typeOf<T>());
        EXPECT_EQ(byType, expected.empty() ? nullptr : expected.front()) << "step " << step;
    }
}

// The answers are kept per concrete class: whatever order the questions
// come in, each must be the cast's.
TEST(ComponentLookups, AnswerAsACastWouldInAnyOrderOfQuestions) {
    Engine engine;
    std::mt19937 random(5);
    // n must be at least 1, since the range 0 to n - 1 includes both ends.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) {
        // About half the objects become roots and the rest hang under an earlier one. The empty
        // check comes first so that pick is not called with 0 for the first object.
        GameObject* o = engine.create("O" + std::to_string(i), objects.empty() || pick(2) ? nullptr : objects[pick(static_cast<int>(objects.size()))]);
        // Zero to three components, and a class may come up twice, so a list can hold several
        // matches.
        for (int k = pick(4); k > 0; --k) {
            switch (pick(6)) {
                case 0: o->addComponent<Vehicle>(); break;
                case 1: o->addComponent<Tank>(); break;
                case 2: o->addComponent<HeavyTank>(); break;
                case 3: o->addComponent<Sensor>(); break;
                case 4: o->addComponent<Radar>(); break;
                case 5: o->addComponent<Plain>(); break;
            }
        }
        objects.push_back(o);
    }
    // 12 objects and 7 classes make 84 pairs, so 400 questions must repeat some and also read
    // answers that are already kept.
    for (int step = 0; step < 400; ++step) {
        const GameObject& o = *objects[pick(static_cast<int>(objects.size()))];
        switch (pick(7)) {
            case 0: expectLookupsMatchCasts<Vehicle>(o, step); break;
            case 1: expectLookupsMatchCasts<Tank>(o, step); break;
            case 2: expectLookupsMatchCasts<HeavyTank>(o, step); break;
            case 3: expectLookupsMatchCasts<Sensor>(o, step); break;
            case 4: expectLookupsMatchCasts<Radar>(o, step); break;
            case 5: expectLookupsMatchCasts<Plain>(o, step); break;
            case 6: expectLookupsMatchCasts<Component>(o, step); break;
        }
    }
}

TEST(ComponentLookups, SearchChildrenAndParentsInTreeOrder) {
    Engine engine;
    GameObject* root = engine.create("Root");
    GameObject* hidden = engine.create("Hidden", root);
    GameObject* shown = engine.create("Shown", root);
    GameObject* leaf = engine.create("Leaf", shown);
    Tank* hiddenTank = hidden->addComponent<Tank>();
    HeavyTank* leafTank = leaf->addComponent<HeavyTank>();
    Vehicle* rootVehicle = root->addComponent<Vehicle>();
    Radar* shownRadar = shown->addComponent<Radar>();
    hidden->setActive(false);

    // Inactive objects are passed over unless true is given, so the search skips hiddenTank and
    // goes on to leafTank.
    EXPECT_EQ(root->getComponentInChildren<Tank>(), leafTank);
    EXPECT_EQ(root->getComponentInChildren<Tank>(true), hiddenTank);
    // rootVehicle was added last but comes first: the order is that of the tree, not of creation.
    EXPECT_EQ(root->getComponentsInChildren<Vehicle>(), (std::vector<Vehicle*>{rootVehicle, leafTank}));
    EXPECT_EQ(root->getComponentsInChildren<Vehicle>(true), (std::vector<Vehicle*>{rootVehicle, hiddenTank, leafTank}));
    EXPECT_EQ(leaf->getComponentInParent<Sensor>(), shownRadar);
    EXPECT_EQ(leaf->getComponentInParent<Vehicle>(), leafTank);
    // The search begins at the object itself; as hidden is inactive, its own tank is passed over
    // for the root's vehicle.
    EXPECT_EQ(hidden->getComponentInParent<Vehicle>(), rootVehicle);
    EXPECT_EQ(hidden->getComponentInParent<Vehicle>(true), hiddenTank);
    EXPECT_EQ(leaf->getComponentInParent<Plain>(), nullptr);
    EXPECT_EQ(findObjectsOfType<Vehicle>(), (std::vector<Vehicle*>{rootVehicle, leafTank}));
}

}  // namespace
}  // namespace hp
