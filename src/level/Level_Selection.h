#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace hp {

// The level about to be played (process-wide, set by the level buttons) and
// the level select screen that shows which levels are open and their stars.
class Level_Selection : public Component {
public:
    static constexpr int levelCount = 20;
    static constexpr int levelsPerPage = 10;

    static inline int currentLevel = 1;
    static inline int currentMode = 2;
    static inline float currentDifficulty = 1.0f;
    static inline int currentSkybox = 1;
    static inline int CurrentEnemies = 20;
    static inline float currentTime = 1.0f;
    static inline bool isEnemyVehicle = false;
    static inline bool isEnemyDrone = false;
    static inline int currentEnemyVehicles = 1;
    static inline int currentEnemyDroness = 1;

    std::array<Ref<GameObject>, 2> LevelsPanels;
    std::vector<Sprite> LevelStarSprite;  // [1] is the earned star
    Ref<GameObject> SelectedButton;

    void start() override;

    void LevelSelection(int levelNum);
    void ModeSelection(int Mode);
    void CurrentDifficlulty(float difficultyLevel);
    void SkyboxSelection(int skybox);
    void totalNumberOfEnemies(int TotalEnemies);
    void SetLeveltime(float Totaltime);
    void EnemyVehicle(bool IsVehicleEnemies);
    void DroneVehicle(bool IsDroneEnemies);
    void Buttons(std::string buttonName);
    void back();

    static void reflect(Reflect<Level_Selection>& r);

private:
    GameObject* levelButton(int levelIndex) const;
    void unlockReachedLevels();
    void showStars(GameObject& button, int stars) const;
    void lockClosedLevels();
    void showPage(int page);
};

}  // namespace hp
