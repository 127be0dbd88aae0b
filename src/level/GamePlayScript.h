#pragma once
#include <array>
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/render/sky_material.h"

namespace hp {

class FreeCameraLook;
class Slider;
class Text;

// The one controller of the level scene: starts the level named by the level
// parameters, keeps the timer and the soldier counts, spawns reinforcements and
// ends the level with the completion or failure panel.
class GamePlayScript : public Component {
public:
    // Level-scoped counters, reset at every level start; other components lower
    // EnemiesRemainig per kill and raise the star flags.
    static inline int EnemiesRemainig = 0;
    static inline int currentEnemies = 0;
    static inline int starBodyShot = 0;
    static inline int starHeadShot = 0;
    static inline int starTimeShot = 0;
    static inline Ref<GamePlayScript> instance;

    static GamePlayScript* Instance();

    // Set in the scene.
    std::array<Ref<GameObject>, 2> players;
    std::array<SkyMaterial, 3> skyboxes;
    Ref<GameObject> LevelsToEnable;
    Ref<GameObject> EnemiesToEnable;
    Ref<GameObject> WayPoints;
    Ref<GameObject> VehicleEnemies;
    Ref<GameObject> Enemies;
    Ref<GameObject> instantiatePoint;
    Ref<GameObject> Drone;
    // Holders 0 and 2 hold rifles, 1 and 3 sniper rifles; a model per weapon number.
    std::array<Ref<GameObject>, 4> playerWeapons;
    std::array<Ref<GameObject>, 2> HUD;
    Ref<GameObject> LevelPausePanel;
    Ref<GameObject> LevelFailPanel;
    Ref<GameObject> LevelCompletePanel;
    Ref<Slider> sensitvitySlider;
    // The two aim camera rigs.
    std::array<Ref<GameObject>, 2> sensitvity;
    Ref<Text> GameTimerText;
    std::array<Ref<GameObject>, 3> stars;
    Ref<Text> cashText;
    Ref<Text> GoldText;

    // Run-time state.
    int index = 0;
    float GameStartTimer = 0;
    int minutes = 0;
    int seconds = 0;

    void onEnable() override;
    void start() override;
    void update() override;

    void LevelComplete();
    void Levelfail();
    void InvokeFail();
    void InvokeComplete();
    void LevelPause();
    void LevelResume();
    void Buttons(std::string btnName);
    void sensitvityHandle();
    void vHud();
    void InstantiateEnemies();
    void InstantiateEnemyVehicles();
    void InstantiateEnemyDrones();

    static void reflect(Reflect<GamePlayScript>& r);

private:
    void updateTimer();
    void countEnemies();
    void armWeapons();
    void enableAimCameras(bool on);
    void hideHuds();
    void payReward(int stars, int cash, int gold);
    void showStars(int count);
    FreeCameraLook* aimCamera(int rig) const;
};

}  // namespace hp
