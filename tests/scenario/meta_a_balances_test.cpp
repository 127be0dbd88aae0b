/*
 * Checks the cash, gold and energy shown on three menus, first for an empty profile and then for a
 * profile file reopened by a second session.
 */
#include <filesystem>
#include <random>

#include "meta_a_session.h"

namespace hp::scenario {
namespace {

// Scenes can be loaded by index or by name.
const Json menus[] = {1, 3, "Lottery"};

TEST(MetaABalances, FreshProfileShowsFirstRunBalancesOnEveryMenu) {
    MetaSession game;
    for (const Json& menu : menus) {
        game.load(menu);
        game.frame();
        EXPECT_EQ(game.text(cashLabel), "500") << menu;
        EXPECT_EQ(game.text(goldLabel), "10") << menu;
        EXPECT_EQ(game.text(energyLabel), "15") << menu;
        EXPECT_FALSE(game.active(energyWait)) << menu;
    }
}

TEST(MetaABalances, SecondRunKeepsBalancesEvenAtZero) {
    const auto dir = std::filesystem::temp_directory_path() / ("hp-meta-a-" + std::to_string(std::random_device{}()));
    {
        MetaSession first(ProfileStore::openFile(dir / "profile.db"));
        first.load(1);
        // Zero must count as a stored balance; otherwise the second run would hand out the
        // first-run 500 and 10 again.
        first.setPref("cash", 0);
        first.setPref("gold", 0);
        // Regeneration stops at 9, so this value cannot rise while the menus are visited.
        first.setPref("energy", 9);
        first.run({{"op", "quit"}});
    }
    MetaSession second(ProfileStore::openFile(dir / "profile.db"));
    for (const Json& menu : menus) {
        second.load(menu);
        second.frame();
        EXPECT_EQ(second.text(cashLabel), "0") << menu;
        EXPECT_EQ(second.text(goldLabel), "0") << menu;
        EXPECT_EQ(second.text(energyLabel), "9") << menu;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hp::scenario
