/*
 * Checks the start scene's loading bar and the objects that live on from it into the menus. Launch
 * loads build index 0 directly instead of through load(), which would add a timer object of its
 * own beside the one the start scene makes. The tests then step through time and scene changes and
 * count objects by name, since a kept object meeting a scene's own copy must still leave exactly
 * one.
 */
#include "meta_a_session.h"

namespace hp::scenario {
namespace {

constexpr float frameTime = 1.0f / 60;

struct Launch : MetaSession {
    Launch() { run({{"op", "load"}, {"scene", 0}}); }
    int sceneIndex() { return run({{"op", "time"}})["sceneIndex"].get<int>(); }
    Json named(const char* name) { return run({{"op", "find"}, {"name", name}})["paths"]; }
    bool musicPlaying() {
        return run({{"op", "call"}, {"component", "AudioSource"}, {"method", "isPlaying"}, {"path", "/MenuMusic"}})["value"]
            .get<bool>();
    }
};

TEST(MetaBStart, LoadingBarFillsThenTheMainMenuOpensWithTheTimersAndMusicKept) {
    Launch game;
    EXPECT_EQ(game.pref("cash"), 500);  // the timers wrote the first-run balances before any screen
    // Sampled at 1 s, 1.75 s and 2.5 s: the bar is part full, then fuller with the start scene
    // still up, then the main menu has opened.
    game.seconds(1, frameTime);
    const float halfway = game.fill("/Canvas/Progress/Fill");
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.6f);
    game.seconds(0.75f, frameTime);
    EXPECT_EQ(game.sceneIndex(), 0);
    EXPECT_GT(game.fill("/Canvas/Progress/Fill"), halfway);
    game.seconds(0.75f, frameTime);
    EXPECT_EQ(game.sceneIndex(), 1);
    for (const char* kept : {"AdManager", "FBManager", "FacebookADS", "spinReward", "MenuMusic"})
        EXPECT_EQ(game.named(kept).size(), 1u) << kept;
    EXPECT_TRUE(game.get("AudioSource", "loop", "/MenuMusic").get<bool>());
    EXPECT_TRUE(game.musicPlaying());
}

TEST(MetaBStart, MenusWithTheirOwnMusicKeepOneCopyPlaying) {
    Launch game;
    game.seconds(2.5f, frameTime);
    for (const Json& scene : {Json(2), Json("Shop"), Json(0)}) {
        game.run({{"op", "load"}, {"scene", scene}});
        game.frame();
        EXPECT_EQ(game.named("MenuMusic").size(), 1u) << scene;
        EXPECT_EQ(game.named("spinReward").size(), 1u) << scene;
        EXPECT_TRUE(game.musicPlaying()) << scene;
    }
    game.engine.destroy(GameObject::find("MenuMusic"));  // as a level does when it starts
    // With no kept copy left, the music has to come from the scene being loaded.
    game.run({{"op", "load"}, {"scene", 2}});
    game.frame();
    EXPECT_EQ(game.named("MenuMusic").size(), 1u);
    EXPECT_TRUE(game.musicPlaying());
}

}  // namespace
}  // namespace hp::scenario
