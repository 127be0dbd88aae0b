#pragma once
#include <cstdint>

namespace hp {

// The engine's clocks. Game time advances by the scaled frame time; the
// fixed step is in game seconds.
struct Clock {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

// Game-facing view of the current engine's clock.
struct Time {
    static float deltaTime();  // the fixed step while inside fixed ticks
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float step);
    static float maximumDeltaTime();
    static std::int64_t frameCount();
};

}  // namespace hp
