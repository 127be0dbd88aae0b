// `hidepoint drive --window` under Xvfb: the menus, the store and a level on
// screen, as screenshots a person can look at under <build>/screenshots.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "render/png_picture.h"
#include "render/window_drive.h"

namespace hp {
namespace {

namespace fs = std::filesystem;
using testing::AssetCopy;
using testing::DriveRun;
using testing::drive;
using testing::driveRun;
using testing::screenshotDir;
using testing::shot;

// Walks through three scenes in one run of the game, then resizes the window and asks for a
// picture that cannot be written. Each answer is found by the position of its command in the
// script, counted from 0, so adding a command shifts the numbers below.
TEST(DriveInAWindow, MenusStoreAndLevelAreDrawnEachTheirOwnWay) {
    const AssetCopy copy;
    const fs::path dir = screenshotDir();
    const std::vector<std::string> names{"main_menu", "store", "level"};
    const std::vector<Json> answers =
        drive(copy, {R"({"op":"load","scene":"MainMenu"})", R"({"op":"frames","n":10})", shot(dir / "main_menu.png"),
                     R"({"op":"load","scene":"Shop"})", R"({"op":"frames","n":10})", shot(dir / "store.png"),
                     R"({"op":"load","scene":"Level"})", R"({"op":"frames","n":30})", shot(dir / "level.png"),
                     R"({"op":"window","width":960,"height":720})", shot(dir / "level_4x3.png"),
                     shot(copy.file("no-such-folder/x.png")), R"({"op":"quit"})"});
    // Stops here on a wrong count, since the checks below index up to 12.
    ASSERT_EQ(answers.size(), 13u);
    // Leaves out 2, 9, 10 and 11, which have checks of their own. Number 12 is the quit after the
    // failed screenshot, so it also shows that the game carries on after an error.
    for (std::size_t i : {0u, 1u, 3u, 4u, 5u, 6u, 7u, 8u, 12u}) EXPECT_EQ(answers[i]["ok"], true) << answers[i];
    EXPECT_EQ(answers[2], Json::parse(R"({"ok":true,"width":1280,"height":720,"file":")" +
                                      (dir / "main_menu.png").string() + "\"}"));
    EXPECT_EQ(answers[9], Json::parse(R"({"ok":true,"width":960,"height":720})"));
    EXPECT_EQ(answers[10]["width"], 960) << "the frame follows the window's new size";
    EXPECT_EQ(answers[11]["ok"], false) << "an unwritable file is an error answer";
    EXPECT_NE(answers[11]["error"].get<std::string>().find("cannot write"), std::string::npos);

    std::vector<testing::PngPicture> pictures;
    for (const std::string& name : names) {
        pictures.push_back(testing::PngPicture::read(dir / (name + ".png")));
        EXPECT_EQ(pictures.back().width, 1280) << name;
        EXPECT_EQ(pictures.back().height, 720) << name;
        // A screen in one flat colour, or nearly so, fails here, and the pairwise comparison below
        // would not say which picture was blank.
        EXPECT_GT(pictures.back().distinctColours(), 24u) << name << " looks blank";
    }
    // Takes each pair once: menu and store, menu and level, store and level. A scene that failed
    // to replace the one before it would give two pictures that hardly differ.
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(pictures[a].meanDifference(pictures[b]), 12.0)
                << names[a] << " and " << names[b] << " look alike";
    // Looks at the file itself, where the check above only read the width the game reported.
    EXPECT_EQ(testing::PngPicture::read(dir / "level_4x3.png").width, 960);
}

// Sound on ALSA with no such device, as on a machine without a sound card:
// one line of the game's own says so, and the libraries' attempts stay quiet.
TEST(DriveInAWindow, NoSoundDeviceIsToldInOneLineOfOurs) {
    const AssetCopy copy;
    std::ofstream(copy.file("alsoft.conf")) << "[alsa]\ndevice = hidepoint-no-such-device\n";
    // This list replaces the default null driver, so OpenAL Soft really tries ALSA with the device
    // named in the configuration file.
    const DriveRun run = driveRun(copy, {R"({"op":"load","scene":0})", R"({"op":"frames","n":5})", R"({"op":"quit"})"},
                                  {"ALSOFT_DRIVERS=alsa", "ALSOFT_CONF=" + copy.file("alsoft.conf").string()});
    ASSERT_EQ(run.answers.size(), 3u);
    // These two prefixes are how alsa-lib and OpenAL Soft begin their own messages on stderr.
    EXPECT_EQ(run.errors.find("ALSA lib"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("AL lib"), std::string::npos) << run.errors;
    const std::string silent = "Audio: no device, running silent";
    const std::size_t told = run.errors.find(silent);
    // Has to stop the test when the line is missing, because the next search starts from this
    // position.
    ASSERT_NE(told, std::string::npos) << run.errors;
    // Searches on from the end of the first match, so a second copy of the line anywhere later
    // fails.
    EXPECT_EQ(run.errors.find(silent, told + silent.size()), std::string::npos) << "told once";
}

// Screen points with y up, as the engine counts them, in a 1280x720 picture.
glm::vec4 pixel(const testing::PngPicture& picture, glm::vec2 p) {
    // Picture rows count from the top, so y is flipped: in a picture 720 high, y 0 is row 719 and
    // y 360 is row 359. Fractions are cut off, and the point must lie inside the picture.
    return picture.at(static_cast<int>(p.x), picture.height - 1 - static_cast<int>(p.y));
}

// Average distance between the paired colours, with alpha left out by the cut to three components.
// The list must not be empty, as its size is the divisor.
double meanDistance(const std::vector<std::pair<glm::vec4, glm::vec4>>& pairs) {
    double sum = 0;
    for (const auto& [a, b] : pairs) sum += glm::length(glm::vec3(a - b));
    return sum / static_cast<double>(pairs.size());
}

// The test level's dial, a quarter turned, is the upright dial's picture
// turned a quarter anticlockwise about its centre; its masked strip shows
// beyond the window's edges only once the mask is off.
TEST(DriveInAWindow, TurnedObjectsAreDrawnTurnedAndMasksClip) {
    const AssetCopy copy;
    const fs::path dir = screenshotDir();
    // The dial is turned before the second picture and stays turned in the third, so between those
    // two only the mask differs. No frames are asked for between a change and its picture; the
    // screenshot has to show the change by itself.
    const std::vector<Json> answers = drive(
        copy, {R"({"op":"load","scene":"WindowTest"})", R"({"op":"frames","n":5})", shot(dir / "dial_upright.png"),
               R"({"op":"object","path":"/HUD/Dial","localRotation":[0,0,90]})", shot(dir / "dial_turned.png"),
               R"({"op":"set","component":"Mask","path":"/HUD/Window","field":"enabled","value":false})",
               shot(dir / "mask_off.png"), R"({"op":"quit"})"});
    ASSERT_EQ(answers.size(), 8u);
    for (const Json& answer : answers) EXPECT_EQ(answer["ok"], true) << answer;
    const auto upright = testing::PngPicture::read(dir / "dial_upright.png");
    const auto turned = testing::PngPicture::read(dir / "dial_turned.png");
    const auto maskOff = testing::PngPicture::read(dir / "mask_off.png");

    // The dial sits 400 left of the HUD's centre, and the HUD's reference size equals the
    // window's, so one unit is one pixel and the centre is at 240,360.
    const glm::vec2 centre{640 - 400, 360};
    std::vector<std::pair<glm::vec4, glm::vec4>> asTurned, asBefore;
    for (int dx = -130; dx <= 130; dx += 6)
        for (int dy = -130; dy <= 130; dy += 6) {
            // Keeps the samples in a circle of radius 130, inside the dial's 300x300 square
            // whichever way it is turned.
            if (dx * dx + dy * dy > 130 * 130) continue;
            const glm::vec2 at = centre + glm::vec2(dx, dy);
            // An anticlockwise quarter turn takes an offset (x, y) to (-y, x), so the way back is
            // (y, -x). The point 130 above the centre, offset (0, 130), is looked up at (130, 0):
            // what was on the right is now on top.
            const glm::vec2 cameFrom = centre + glm::vec2(dy, -dx);  // a quarter turn back
            asTurned.emplace_back(pixel(turned, at), pixel(upright, cameFrom));
            asBefore.emplace_back(pixel(turned, at), pixel(upright, at));
        }
    EXPECT_LT(meanDistance(asTurned), 0.06) << "the dial turned about its centre, anticlockwise";
    // Guards the check above, which would also pass for a dial that did not turn if its picture
    // looked the same after a quarter turn.
    EXPECT_GT(meanDistance(asBefore), 0.2) << "the dial looks turned";

    // The masked window's centre, at 1040,210. It is 200 wide and so reaches 100 to each side,
    // while the strip inside it reaches 300.
    const glm::vec2 window{640 + 400, 360 - 150};
    const auto red = [](glm::vec4 c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; };
    // 90 from the centre is still inside the window, so the strip must be red there with the mask
    // on or off. This proves that the strip is drawn at all before its absence is tested.
    for (const auto* picture : {&turned, &maskOff}) EXPECT_TRUE(red(pixel(*picture, window + glm::vec2(90, 0))));
    // Each offset lies beyond the window's 100 but within the strip's 300, and on screen: x is
    // 840, 1190 and 1240.
    for (const float beyond : {-200.0f, 150.0f, 200.0f}) {
        EXPECT_FALSE(red(pixel(turned, window + glm::vec2(beyond, 0)))) << beyond << ": clipped by the mask";
        EXPECT_TRUE(red(pixel(maskOff, window + glm::vec2(beyond, 0)))) << beyond << ": shown without it";
    }
}

// The turret of a mode-2 level firing at a drone held in front of it, then the drone blown up.
TEST(DriveInAWindow, TheTurretFiresAndADroneExplodes) {
    const AssetCopy copy;
    const fs::path dir = screenshotDir();
    const std::string drone = "/Drone(Clone)";
    // Mode, level and enemy count are set before the load so that the level starts with them. The
    // drone is created by a call, gets one frame and is then moved by its path. The fire button is
    // pressed and never let go, so the turret goes on firing through both pictures. The search for
    // the explosion uses another raw string delimiter because the name ends in a bracket followed
    // by a quote, which would close the plain form.
    const std::vector<Json> answers = drive(copy, {
        R"({"op":"set","component":"Level_Selection","field":"currentMode","value":2})",
        R"({"op":"set","component":"Level_Selection","field":"currentLevel","value":3})",
        R"({"op":"set","component":"Level_Selection","field":"CurrentEnemies","value":10})",
        R"({"op":"load","scene":"Level"})", R"({"op":"frames","n":300})",  // past the opening camera
        R"({"op":"call","component":"GamePlayScript","method":"InstantiateEnemyDrones","path":"/GamePlay"})",
        R"({"op":"frames","n":1})", R"({"op":"object","path":")" + drone + R"(","position":[0,2,9]})",
        R"({"op":"pointer","path":"/Canvas/HUD2/Controls/Fire","down":true})", R"({"op":"frames","n":12})",
        shot(dir / "turret_firing.png"),
        R"({"op":"set","component":"DroneSys","field":"Health","value":3,"path":")" + drone + R"("})",
        R"({"op":"frames","n":8})", shot(dir / "drone_exploding.png"),
        R"({"op":"find","component":"DroneSys"})", R"x({"op":"find","name":"Explosion(Clone)"})x", R"({"op":"quit"})"});
    ASSERT_EQ(answers.size(), 17u);
    for (const Json& answer : answers) EXPECT_EQ(answer["ok"], true) << answer;
    // A search that finds nothing still answers ok, with an empty list, so the loop above does not
    // cover this.
    EXPECT_TRUE(answers[14]["paths"].empty()) << "the drone is gone";
    EXPECT_EQ(answers[15]["paths"].size(), 1u) << "its explosion is on screen";

    const auto firing = testing::PngPicture::read(dir / "turret_firing.png");
    const auto exploding = testing::PngPicture::read(dir / "drone_exploding.png");
    EXPECT_GT(firing.distinctColours(), 24u) << "the firing turret looks blank";
    EXPECT_GT(exploding.distinctColours(), 24u) << "the explosion looks blank";
    // The bound is far below the 12 asked between scenes, because both pictures show the same
    // level a few frames apart.
    EXPECT_GT(firing.meanDifference(exploding), 2.0) << "the explosion changes nothing on screen";
}

// Takes the figures in front of the first camera, then moves the camera to the soldiers and takes
// them twice: in their own clothes and with the same two materials given to all. Camera and script
// are otherwise unchanged between the last two pictures.
TEST(DriveInAWindow, TheRigGalleryShowsPosedSoldiersInTheirClothingVariants) {
    const AssetCopy copy;
    const fs::path dir = screenshotDir();
    // Each name becomes part of a path, such as /Soldiers/SoldierIdle0/Mesh, so the list has to
    // match the objects in the gallery scene.
    const std::vector<std::string> soldiers = {"SoldierIdle0", "SoldierWalk1", "SoldierRun2", "SoldierShoot3",
                                               "SoldierInCover4", "SoldierThrow5", "SoldierDead6", "SoldierDead7"};
    std::vector<std::string> script = {
        R"({"op":"load","scene":"RigGallery"})", R"({"op":"frames","n":2})", shot(dir / "rig_players.png"),
        R"({"op":"object","path":"/Camera","position":[0,1.5,-36.5],"rotation":[8,0,0]})", R"({"op":"frames","n":1})",
        shot(dir / "rig_soldiers.png")};
    // Everyone in the first variant: the same figures, only their clothes change.
    for (const std::string& soldier : soldiers)
        script.push_back(R"({"op":"set","component":"SkinnedMeshRenderer","field":"materials","path":"/Soldiers/)" +
                         soldier + R"(/Mesh","value":[{"name":"legs","mainTexture":"fatigues_woodland"},)" +
                         R"({"name":"body","mainTexture":"shirt_woodland"}]})");
    script.insert(script.end(), {R"({"op":"frames","n":1})", shot(dir / "rig_soldiers_one_variant.png"),
                                 R"({"op":"quit"})"});
    const std::vector<Json> answers = drive(copy, script);
    // The script is put together by a loop, so its own size is the measure: 6 commands, 8 soldiers
    // and 3 closing ones make 17.
    ASSERT_EQ(answers.size(), script.size());
    for (const Json& answer : answers) EXPECT_EQ(answer["ok"], true) << answer;

    const auto players = testing::PngPicture::read(dir / "rig_players.png");
    const auto soldiersShot = testing::PngPicture::read(dir / "rig_soldiers.png");
    const auto oneVariant = testing::PngPicture::read(dir / "rig_soldiers_one_variant.png");
    EXPECT_GT(players.distinctColours(), 40u) << "the posed player figures look blank";
    EXPECT_GT(soldiersShot.distinctColours(), 40u) << "the posed soldiers look blank";
    EXPECT_GT(players.meanDifference(soldiersShot), 2.0) << "the two rows look alike";
    // Only the clothes differ here, hence the small bound. If the soldiers all wore the first
    // variant from the start, the two pictures would come out nearly the same.
    EXPECT_GT(soldiersShot.meanDifference(oneVariant), 0.3) << "the clothing variants change nothing on screen";
}


// Plays one level from cover: a picture in cover, one aiming each weapon and one of the bullet
// camera after a shot at the soldier placed in the sight. Key 324 is held for each aim picture and
// released in between, where Tab changes the weapon.
TEST(DriveInAWindow, ThePlayerInCoverAimingEachWeaponAndTheBulletCamera) {
    const AssetCopy copy;
    const fs::path dir = screenshotDir();
    // The code is written as a number, so character literals work too: a tab becomes 9 and a space
    // 32.
    const auto key = [](int code, bool down) {
        return R"({"op":"key","code":)" + std::to_string(code) + R"(,"down":)" + (down ? "true" : "false") + "}";
    };
    // Left open on purpose; the caller adds the count and the closing brace, as in 90}.
    const std::string frames = R"({"op":"frames","n":)";
    const std::vector<std::string> names = {"player_cover", "player_aim_rifle", "player_aim_sniper", "bullet_camera"};
    // Frames run between pressing a key and letting it go, so that the game sees it down. The
    // remaining enemy count is set to 1 before the shot, which makes the soldier in the sight the
    // last one.
    const std::vector<Json> answers = drive(copy, {
        R"({"op":"set","component":"Level_Selection","field":"currentMode","value":1})",
        R"({"op":"set","component":"Level_Selection","field":"currentLevel","value":1})",
        R"({"op":"set","component":"Level_Selection","field":"CurrentEnemies","value":2})",
        R"({"op":"load","scene":"Level"})", frames + "90}", shot(dir / "player_cover.png"),
        key(324, true), frames + "40}", shot(dir / "player_aim_rifle.png"),
        key(324, false), frames + "2}", key('\t', true), frames + "2}", key('\t', false), frames + "70}",
        key(324, true), frames + "40}", shot(dir / "player_aim_sniper.png"),
        // One of the level's soldiers stood in the sight, ten metres out, as if the last one left.
        R"x({"op":"object","path":"/Enemies/Level1/Soldier0","position":[0.03,0,12],"rotation":[0,180,0]})x",
        R"({"op":"set","component":"GamePlayScript","field":"EnemiesRemainig","value":1})", frames + "3}",
        key(' ', true), frames + "2}", key(' ', false), frames + "30}", shot(dir / "bullet_camera.png"),
        R"({"op":"get","component":"bulletRotation","field":"insctance"})", R"({"op":"time"})", R"({"op":"quit"})"});
    ASSERT_EQ(answers.size(), 29u);
    for (const Json& answer : answers) EXPECT_EQ(answer["ok"], true) << answer;
    // Answers 26 and 27 belong to the two questions just before the quit. They show that the
    // bullet exists and that time still runs at a fiftieth of its normal speed 30 frames after the
    // trigger is released.
    EXPECT_EQ(answers[26]["value"], "/SlowMotionBullet(Clone)");
    EXPECT_FLOAT_EQ(answers[27]["timeScale"].get<float>(), 0.02f);

    std::vector<testing::PngPicture> pictures;
    for (const std::string& name : names) pictures.push_back(testing::PngPicture::read(dir / (name + ".png")));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_GT(pictures[i].distinctColours(), 24u) << names[i] << " looks blank";
        // Compares each picture with the ones before it, so the four give six pairs, each taken
        // once.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(pictures[i].meanDifference(pictures[j]), 2.0) << names[i] << " looks like " << names[j];
    }
}

}  // namespace
}  // namespace hp
