/*
 * Runs one level from the values that Level_Selection holds in its static fields. onEnable
 * switches on the level's own objects and start resets time, stars, sky and weapons. After that,
 * update advances the timer, recounts the soldiers, sends reinforcements and completes a vehicle
 * level once no soldier is left. On foot, update never ends the level, so completion has to arrive
 * through LevelComplete or InvokeComplete. The pause, failure and completion panels stop time by
 * setting the scale to 0, and LevelResume or leaveLevel sets it back to 1.
 */
#include "level/GamePlayScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ads/AdManager.h"
#include "camera/FreeCameraLook.h"
#include "level/EnemyBehavior.h"
#include "level/Level_Selection.h"
#include "menus/BackGroundMusic.h"
#include "menus/MainMenu.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/path_manager.h"
#include "platform/player_prefs.h"
#include "platform/render/render_settings.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hp {

HP_COMPONENT(GamePlayScript);

namespace {

constexpr float standardFixedStep = 0.02f;
constexpr float defaultSensitivity = 0.5f;
// Multiplied by the star count, so three stars are worth 600.
constexpr int cashPerStar = 200;
constexpr int levelSelectOffset = 2;  // the level select screen sits two places before the level scene
constexpr int startSceneIndex = 0;

// Mode 1 is on foot; every other value is the vehicle.
bool onFoot() { return Level_Selection::currentMode == 1; }

// The current level's child of a per-level group, or null for a level the group lacks.
GameObject* levelChild(const Ref<GameObject>& group) {
    // Levels count from 1 and children from 0, so level 1 is child 0. The test for level >= 1
    // keeps a negative index away from child().
    const int level = Level_Selection::currentLevel;
    return group && level >= 1 ? group->child(level - 1) : nullptr;
}

void switchOn(GameObject* object) {
    if (object) object->setActive(true);
}

void switchOff(GameObject* object) {
    if (object) object->setActive(false);
}

// Three stars earn 7 by falling through both tests.
int goldFor(int stars) {
    if (stars == 1) return 2;
    if (stars == 2) return 5;
    return 7;
}

// Without an ad manager in the scene, the banner calls do nothing.
void hideBanner() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
}

void showBanner() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

// The panels leave the time scale at 0, so it returns to 1 before the load; otherwise the next
// scene could begin frozen.
void leaveLevel(int buildIndex) {
    Time::setTimeScale(1);
    hideBanner();
    SceneManager::loadScene(buildIndex);
}

}  // namespace

// The strings are independent of the C++ identifiers, so renaming a member leaves its registered
// name unchanged. Misspelt names such as "EnemiesRemainig" are part of that registration.
void GamePlayScript::reflect(Reflect<GamePlayScript>& r) {
    r.staticField("EnemiesRemainig", &GamePlayScript::EnemiesRemainig)
        .staticField("currentEnemies", &GamePlayScript::currentEnemies)
        .staticField("starBodyShot", &GamePlayScript::starBodyShot)
        .staticField("starHeadShot", &GamePlayScript::starHeadShot)
        .staticField("starTimeShot", &GamePlayScript::starTimeShot)
        .staticField("instance", &GamePlayScript::instance)
        .staticMethod("Instance", &GamePlayScript::Instance)
        .field("players", &GamePlayScript::players)
        .field("skyboxes", &GamePlayScript::skyboxes)
        .field("LevelsToEnable", &GamePlayScript::LevelsToEnable)
        .field("EnemiesToEnable", &GamePlayScript::EnemiesToEnable)
        .field("WayPoints", &GamePlayScript::WayPoints)
        .field("VehicleEnemies", &GamePlayScript::VehicleEnemies)
        .field("Enemies", &GamePlayScript::Enemies)
        .field("instantiatePoint", &GamePlayScript::instantiatePoint)
        .field("Drone", &GamePlayScript::Drone)
        .field("playerWeapons", &GamePlayScript::playerWeapons)
        .field("HUD", &GamePlayScript::HUD)
        .field("LevelPausePanel", &GamePlayScript::LevelPausePanel)
        .field("LevelFailPanel", &GamePlayScript::LevelFailPanel)
        .field("LevelCompletePanel", &GamePlayScript::LevelCompletePanel)
        .field("sensitvitySlider", &GamePlayScript::sensitvitySlider)
        .field("sensitvity", &GamePlayScript::sensitvity)
        .field("GameTimerText", &GamePlayScript::GameTimerText)
        .field("stars", &GamePlayScript::stars)
        .field("cashText", &GamePlayScript::cashText)
        .field("GoldText", &GamePlayScript::GoldText)
        .field("index", &GamePlayScript::index)
        .field("GameStartTimer", &GamePlayScript::GameStartTimer)
        .field("minutes", &GamePlayScript::minutes)
        .field("seconds", &GamePlayScript::seconds)
        .method("LevelComplete", &GamePlayScript::LevelComplete)
        .method("Levelfail", &GamePlayScript::Levelfail)
        .method("InvokeFail", &GamePlayScript::InvokeFail)
        .method("InvokeComplete", &GamePlayScript::InvokeComplete)
        .method("LevelPause", &GamePlayScript::LevelPause)
        .method("LevelResume", &GamePlayScript::LevelResume)
        .method("Buttons", &GamePlayScript::Buttons)
        .method("sensitvityHandle", &GamePlayScript::sensitvityHandle)
        .method("vHud", &GamePlayScript::vHud)
        .method("InstantiateEnemies", &GamePlayScript::InstantiateEnemies)
        .method("InstantiateEnemyVehicles", &GamePlayScript::InstantiateEnemyVehicles)
        .method("InstantiateEnemyDrones", &GamePlayScript::InstantiateEnemyDrones);
}

// Searches the scene when the cached reference is empty and keeps the result for later calls. The
// result is null if the search finds nothing.
GamePlayScript* GamePlayScript::Instance() {
    if (!instance) instance = findObjectOfType<GamePlayScript>();
    return instance.get();
}

void GamePlayScript::onEnable() {
    hideBanner();
    // The same number selects the player here and the HUD in LevelResume: 0 on foot, 1 in the
    // vehicle.
    index = onFoot() ? 0 : 1;
    EnemiesRemainig = Level_Selection::CurrentEnemies;
    starBodyShot = 1;
    switchOn(players[static_cast<std::size_t>(index)].get());
    // A level that the scene lacks is logged and the setup carries on, because switchOn ignores
    // null.
    if (!levelChild(LevelsToEnable))
        Debug::log("level " + std::to_string(Level_Selection::currentLevel) + " is not in the level scene");
    switchOn(levelChild(LevelsToEnable));
    switchOn(levelChild(EnemiesToEnable));
    switchOn(levelChild(WayPoints));
    // The slider takes the saved value before sensitvityHandle runs, because that method reads the
    // slider and writes it back to the preferences. In the other order, the slider's scene value
    // would overwrite the player's setting.
    sensitvitySlider->value = PlayerPrefs::getFloat("sensitvity", defaultSensitivity);
    sensitvityHandle();
    AudioListener::pause = !MainMenu::isSound;
    // The flag is static and InstantiateEnemies raises it, so without this reset an alarm from an
    // earlier level would carry over.
    EnemyBehavior::IsPlayerFiring = false;
}

void GamePlayScript::start() {
    Time::setTimeScale(1);
    // Depends on the line above: with the scale at 1 the step is 0.02, but a scale still at 0
    // would make it 0.
    Time::setFixedDeltaTime(Time::timeScale() * standardFixedStep);
    if (BackGroundMusic* music = BackGroundMusic::Instance()) destroy(music->gameObject());
    starBodyShot = 1;
    // The headshot star must be earned on foot and is granted in the vehicle, so a vehicle level
    // begins with two of its three stars.
    starHeadShot = onFoot() ? 0 : 1;
    starTimeShot = 0;
    EnemiesRemainig = Level_Selection::CurrentEnemies;
    const int sky = Level_Selection::currentSkybox;
    // Skybox 1 takes entry 0, 2 takes entry 1, and any other number takes entry 2, which keeps the
    // index inside the array.
    RenderSettings::skybox = skyboxes[sky == 1 ? 0 : sky == 2 ? 1 : 2];
    // In the vehicle the opening camera animation sets the time scale back to 1.
    if (onFoot()) armWeapons();
    else Time::setTimeScale(0);
    InstantiateEnemyVehicles();
}

// The count comes first because both tests below rely on this frame's number. A reinforcement is
// sent when the field is empty but EnemiesRemainig is still at least 1, and each call adds one
// soldier. This class doesn't lower EnemiesRemainig when it spawns.
void GamePlayScript::update() {
    updateTimer();
    countEnemies();
    if (currentEnemies <= 0 && EnemiesRemainig >= 1) InstantiateEnemies();
    if (!onFoot() && EnemiesRemainig <= 0 && currentEnemies <= 0) LevelComplete();
}

// Splits the running total into whole minutes and the seconds left over: 125.7 s gives 2 minutes,
// and 125.7 - 120 floors to 5 seconds.
void GamePlayScript::updateTimer() {
    GameStartTimer += Time::deltaTime();
    minutes = static_cast<int>(std::floor(GameStartTimer / 60));
    seconds = static_cast<int>(std::floor(GameStartTimer - 60.0f * static_cast<float>(minutes)));
    GameTimerText->text = formatTwoDigits(minutes, seconds);
}

// Counting tagged objects afresh means that no tally has to be kept in step with spawns and
// deaths. An enemy without the "EnemyBody" tag goes unnoticed by update.
void GamePlayScript::countEnemies() {
    currentEnemies = GameObject::countWithTag("EnemyBody");
}

void GamePlayScript::armWeapons() {
    // Holders 0 and 2 show the equipped rifle, 1 and 3 the equipped sniper rifle.
    for (std::size_t holder = 0; holder < playerWeapons.size(); ++holder) {
        // With no saved choice the number is 0, the holder's first model. Models are switched on
        // here but never off, so the others have to be inactive in the scene already.
        const int equipped = PlayerPrefs::getInt(holder % 2 == 0 ? "rifle" : "sniper", 0);
        switchOn(playerWeapons[holder]->child(equipped));
    }
}

// Gives null when the rig or its camera component is missing, which both callers test. The index
// isn't checked; callers keep it below sensitvity.size().
FreeCameraLook* GamePlayScript::aimCamera(int rig) const {
    GameObject* object = sensitvity[static_cast<std::size_t>(rig)].get();
    return object ? object->getComponent<FreeCameraLook>() : nullptr;
}

void GamePlayScript::enableAimCameras(bool on) {
    for (int rig = 0; rig < static_cast<int>(sensitvity.size()); ++rig)
        if (FreeCameraLook* camera = aimCamera(rig)) camera->setEnabled(on);
}

// Takes both HUDs down without asking which is showing, since vHud can switch on the vehicle one
// in any mode.
void GamePlayScript::hideHuds() {
    for (const Ref<GameObject>& hud : HUD) switchOff(hud.get());
}

void GamePlayScript::LevelComplete() {
    // In the vehicle, update calls this on every frame in which its end condition holds. The open
    // panel marks the work as done; without this test the ad sequence would be requested again and
    // again.
    if (LevelCompletePanel->activeSelf()) return;
    enableAimCameras(false);
    // Finishing exactly on the limit still earns the time star.
    if (GameStartTimer <= Level_Selection::currentTime) starTimeShot = 1;
    // The stored level can only rise: finishing level 3 again after level 7 leaves 7, so no opened
    // level closes.
    if (Level_Selection::currentLevel > PlayerPrefs::getInt("levels", 0))
        PlayerPrefs::setInt("levels", Level_Selection::currentLevel);
    // For example, body 1, head 0 and time 1 make 2 stars, which are worth 400 cash and 5 gold.
    // The time star has to be settled before this sum.
    const int starCount = starBodyShot + starHeadShot + starTimeShot;
    const int cash = cashPerStar * starCount;
    const int gold = goldFor(starCount);
    cashText->text = std::to_string(cash);
    GoldText->text = std::to_string(gold);
    payReward(starCount, cash, gold);
    showStars(starCount);
    hideHuds();
    showAdSequence(3);
    LevelCompletePanel->setActive(true);
    Time::setTimeScale(0);
}

void GamePlayScript::payReward(int starCount, int cash, int gold) {
    // The key counts from 0, so level 3 is stored under "star2", the index that Level_Selection
    // uses when it reads the stars back. The subtraction is done in 64 bits so that it can't
    // overflow an int.
    const std::string key = "star" + std::to_string(std::int64_t{Level_Selection::currentLevel} - 1);
    // Only a better result than the stored one pays, and then the whole reward.
    if (PlayerPrefs::getInt(key, 0) < starCount) {
        PlayerPrefs::setInt("cash", PlayerPrefs::getInt("cash", 0) + cash);
        PlayerPrefs::setInt("gold", PlayerPrefs::getInt("gold", 0) + gold);
    }
    // The record holds the latest result, not the best.
    PlayerPrefs::setInt(key, starCount);
}

void GamePlayScript::showStars(int count) {
    // The cap keeps a count above three from running past the array, and a count of 0 or less
    // shows nothing.
    const int shown = std::min(count, static_cast<int>(stars.size()));
    for (int i = 0; i < shown; ++i) switchOn(stars[static_cast<std::size_t>(i)].get());
}

void GamePlayScript::Levelfail() {
    // A delayed call from InvokeFail may arrive when the panel is already open, and then nothing
    // is repeated. Unlike completion, failing touches neither the rewards nor the stored progress.
    if (LevelFailPanel->activeSelf()) return;
    enableAimCameras(false);
    hideHuds();
    showBanner();
    showAdSequence(2);
    LevelFailPanel->setActive(true);
    Time::setTimeScale(0);
}

// Calls Levelfail by its registered name after 2 s, so the string has to change together with the
// one in reflect. InvokeComplete works the same way.
void GamePlayScript::InvokeFail() { invoke("Levelfail", 2); }

void GamePlayScript::InvokeComplete() { invoke("LevelComplete", 2); }

// LevelResume has to undo each step taken here: time, HUD, banner, panel and aim cameras.
void GamePlayScript::LevelPause() {
    enableAimCameras(false);
    hideHuds();
    showBanner();
    showAdSequence(1);
    LevelPausePanel->setActive(true);
    Time::setTimeScale(0);
}

void GamePlayScript::LevelResume() {
    Time::setTimeScale(1);
    // hideHuds took both HUDs down, and the one belonging to the current player comes back.
    switchOn(HUD[static_cast<std::size_t>(index)].get());
    hideBanner();
    LevelPausePanel->setActive(false);
    enableAimCameras(true);
}

// From build index 3, "restart" and "next" both load scene 1, and "home" loads scene 0. Any other
// name is ignored.
void GamePlayScript::Buttons(std::string btnName) {
    // Neither "restart" nor "next" changes the level: the player picks it again.
    if (btnName == "restart" || btnName == "next") leaveLevel(SceneManager::activeSceneIndex() - levelSelectOffset);
    else if (btnName == "home") leaveLevel(startSceneIndex);
}

// Copies the slider to whichever rigs have a camera and saves it on each call, so onEnable finds
// the value in the next level.
void GamePlayScript::sensitvityHandle() {
    const float value = sensitvitySlider->value;
    for (int rig = 0; rig < static_cast<int>(sensitvity.size()); ++rig)
        if (FreeCameraLook* camera = aimCamera(rig)) camera->sensitvity = value;
    PlayerPrefs::setFloat("sensitvity", value);
}

// Works on the controller that Instance() finds, not necessarily on the object it was called on.
void GamePlayScript::vHud() { switchOn(Instance()->HUD[1].get()); }

void GamePlayScript::InstantiateEnemies() {
    GameObject* spawnPoints = levelChild(instantiatePoint);
    GameObject* paths = levelChild(WayPoints);
    // Without a spawn point group or a waypoint group for this level nobody is sent, and update
    // tries again on the next frame. Where the groups exist, the first needs a child 0 and the
    // second children 0 and 1, as they are used untested.
    if (!spawnPoints || !paths) return;
    const glm::vec3 position = spawnPoints->child(0)->transform().position();
    // The quaternion takes w first, so (1, 0, 0, 0) means no rotation.
    GameObject* soldier = instantiate(*Enemies, position, glm::quat(1, 0, 0, 0));
    if (auto* enemy = soldier->getComponent<EnemyBehavior>())
        enemy->PathName = {paths->child(0)->name, paths->child(1)->name};
    // The soldier knows both path names but starts out following the second path, child 1.
    if (auto* follower = soldier->getComponent<PathFollower>())
        follower->path = paths->child(1)->getComponent<PathManager>();
    // A reinforcement arrives alerted, and so does everyone else.
    EnemyBehavior::IsPlayerFiring = true;
}

// A level without a vehicle group is left as it is, because levelChild then gives null.
void GamePlayScript::InstantiateEnemyVehicles() { switchOn(levelChild(VehicleEnemies)); }

// The copy takes the template's position but not its rotation.
void GamePlayScript::InstantiateEnemyDrones() {
    instantiate(*Drone, Drone->transform().position(), glm::quat(1, 0, 0, 0));
}

}  // namespace hp
