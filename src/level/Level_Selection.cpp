/*
 * Keeps the choices for the next level in static fields, which outlive the scene change, and draws
 * the level select screen from the saved progress. start opens the reached levels first and then
 * puts locks on those still closed. The level buttons fill the static fields through the small
 * setters, and LevelSelection stores the number and starts the load. GamePlayScript reads these
 * fields and writes the "levels" and "star" records shown here.
 */
#include "level/Level_Selection.h"

#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace hp {

HP_COMPONENT(Level_Selection);

namespace {

// Child order of a level button: 0 the label, 1 to 3 the stars, 4 the lock.
constexpr int labelChild = 0;
constexpr int firstStarChild = 1;
constexpr int starCount = 3;
constexpr int lockChild = 4;
constexpr int earnedStar = 1;

// Accepts null and returns null for it, so callers can pass an unset reference or a missing child
// straight in.
Button* buttonOf(GameObject* object) { return object ? object->getComponent<Button>() : nullptr; }

void setInteractable(GameObject* object, bool on) {
    if (Button* button = buttonOf(object)) button->interactable = on;
}

void setActive(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

void setChildActive(GameObject& parent, int index, bool on) {
    if (GameObject* child = parent.child(index)) child->setActive(on);
}

}  // namespace

void Level_Selection::reflect(Reflect<Level_Selection>& r) {
    r.staticField("currentLevel", &Level_Selection::currentLevel)
        .staticField("currentMode", &Level_Selection::currentMode)
        .staticField("currentDifficulty", &Level_Selection::currentDifficulty)
        .staticField("currentSkybox", &Level_Selection::currentSkybox)
        .staticField("CurrentEnemies", &Level_Selection::CurrentEnemies)
        .staticField("currentTime", &Level_Selection::currentTime)
        .staticField("isEnemyVehicle", &Level_Selection::isEnemyVehicle)
        .staticField("isEnemyDrone", &Level_Selection::isEnemyDrone)
        .staticField("currentEnemyVehicles", &Level_Selection::currentEnemyVehicles)
        .staticField("currentEnemyDroness", &Level_Selection::currentEnemyDroness)
        .field("LevelsPanels", &Level_Selection::LevelsPanels)
        .field("LevelStarSprite", &Level_Selection::LevelStarSprite)
        .field("SelectedButton", &Level_Selection::SelectedButton)
        .method("LevelSelection", &Level_Selection::LevelSelection)
        .method("ModeSelection", &Level_Selection::ModeSelection)
        .method("CurrentDifficlulty", &Level_Selection::CurrentDifficlulty)
        .method("SkyboxSelection", &Level_Selection::SkyboxSelection)
        .method("totalNumberOfEnemies", &Level_Selection::totalNumberOfEnemies)
        .method("SetLeveltime", &Level_Selection::SetLeveltime)
        .method("EnemyVehicle", &Level_Selection::EnemyVehicle)
        .method("DroneVehicle", &Level_Selection::DroneVehicle)
        .method("Buttons", &Level_Selection::Buttons)
        .method("back", &Level_Selection::back);
}

// The order matters: locking goes by which buttons are still not interactable, so run first it
// would also lock reached levels whose buttons had not been enabled yet.
void Level_Selection::start() {
    unlockReachedLevels();
    lockClosedLevels();
}

// Takes an index from 0 to 19. Index 13 is page 13 / 10 = 1 and child 13 % 10 = 3, which is level
// 14. Gives null when the page or the child is missing.
GameObject* Level_Selection::levelButton(int levelIndex) const {
    GameObject* page = LevelsPanels[static_cast<std::size_t>(levelIndex / levelsPerPage)].get();
    return page ? page->child(levelIndex % levelsPerPage) : nullptr;
}

void Level_Selection::unlockReachedLevels() {
    // "levels" is the highest completed level, so index i is open up to and including it.
    for (int i = 0; i < levelCount && i <= PlayerPrefs::getInt("levels", 0); ++i) {
        // With 3 stored in "levels", indices 0 to 3 open, which are levels 1 to 4. With nothing
        // stored, just level 1 opens.
        GameObject* button = levelButton(i);
        if (!button) continue;
        setInteractable(button, true);
        // The star key uses the index from 0, matching payReward, which subtracts 1 from the level
        // number.
        showStars(*button, PlayerPrefs::getInt("star" + std::to_string(i), 0));
    }
}

void Level_Selection::showStars(GameObject& button, int stars) const {
    // Without a sprite at [1] the stars keep their scene look, instead of the vector being read
    // past its end.
    if (static_cast<int>(LevelStarSprite.size()) <= earnedStar) return;
    // A record of 2 changes children 1 and 2 and leaves child 3 alone; a record above three stops
    // at the third star.
    for (int s = 0; s < starCount && s < stars; ++s) {
        GameObject* star = button.child(firstStarChild + s);
        if (Image* image = star ? star->getComponent<Image>() : nullptr) image->sprite = LevelStarSprite[earnedStar];
    }
}

void Level_Selection::lockClosedLevels() {
    for (int i = 0; i < levelCount; ++i) {
        GameObject* button = levelButton(i);
        const Button* control = buttonOf(button);
        // An index without a button component is skipped, as is a level that is open.
        if (!control || control->interactable) continue;
        // Hides children 0 to 3, the label and the three stars, so that the lock shows alone.
        for (int c = labelChild; c < firstStarChild + starCount; ++c) setChildActive(*button, c, false);
        setChildActive(*button, lockChild, true);
    }
}

void Level_Selection::LevelSelection(int levelNum) {
    // A number out of range is refused before currentLevel changes, so the previous choice stays
    // valid.
    if (levelNum < 1 || levelNum > levelCount) {
        Debug::log("LevelSelection: there is no level " + std::to_string(levelNum));
        return;
    }
    currentLevel = levelNum;
    // Loads the scene after this one in build order, so the two have to stay neighbours there.
    SceneManager::loadSceneAsync(SceneManager::activeSceneIndex() + 1);
}

// The values have to be set before the level scene starts, because GamePlayScript reads mode,
// enemy count and skybox in onEnable and start. The setters check nothing: any mode other than 1
// is treated as the vehicle.
void Level_Selection::ModeSelection(int Mode) { currentMode = Mode; }
void Level_Selection::CurrentDifficlulty(float difficultyLevel) { currentDifficulty = difficultyLevel; }
void Level_Selection::SkyboxSelection(int skybox) { currentSkybox = skybox; }
void Level_Selection::totalNumberOfEnemies(int TotalEnemies) { CurrentEnemies = TotalEnemies; }
void Level_Selection::SetLeveltime(float Totaltime) { currentTime = Totaltime; }
void Level_Selection::EnemyVehicle(bool IsVehicleEnemies) { isEnemyVehicle = IsVehicleEnemies; }
void Level_Selection::DroneVehicle(bool IsDroneEnemies) { isEnemyDrone = IsDroneEnemies; }

void Level_Selection::Buttons(std::string buttonName) {
    if (buttonName == "LevelNext") showPage(1);
    else if (buttonName == "LevelPrevious") showPage(0);
    else if (buttonName == "back") back();
}

// The page must be 0 or 1, since 1 - page names the other one. Showing page 1 hides entry 0 first.
void Level_Selection::showPage(int page) {
    setActive(LevelsPanels[static_cast<std::size_t>(1 - page)], false);
    setActive(LevelsPanels[static_cast<std::size_t>(page)], true);
    // The paging button just pressed stays disabled until the other one is pressed.
    setInteractable(SelectedButton.get(), true);
    // The old button is enabled before the reference moves to the one just pressed. On the first
    // call there may be no old button, which setInteractable tolerates.
    SelectedButton = EventSystem::current().currentSelectedGameObject();
    setInteractable(SelectedButton.get(), false);
}

void Level_Selection::back() { SceneManager::loadScene(1); }

}  // namespace hp
