#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "bot/BotConsole.h"

namespace hp::bot {

// Turns the aim camera onto a point of the world with one finger dragged
// across the screen, frame by frame, as a player's thumb would. It reads the
// rig's angles and smoothing to know how much turn a drag still has coming,
// so the view settles on the point instead of swinging past it.
class TouchAim {
public:
    TouchAim(BotConsole& console, float frameSeconds);

    // Reads the rig; called once the level's player is in place.
    void findRig();
    // Drags for one frame toward `target`; answers the angle in degrees between the aim and the target.
    float dragToward(glm::vec3 target);
    // The finger leaves the screen.
    void lift();
    // Where the camera is (the aim ray's origin) and where it looks.
    glm::vec3 eye();
    glm::vec3 lookDirection();

private:
    glm::vec3 lookDirectionFrom(glm::vec3 eye);
    float pendingTurn(float value, float velocity) const;
    void touch(glm::vec2 delta, TouchPhase phase);

    BotConsole& console_;
    float frameSeconds_;
    std::string rig_;
    std::string holder_;
    std::string player_;
    float degreesPerPixel_ = 0.75f;
    float smoothingSeconds_ = 0.1f;
    bool fingerDown_ = false;
    std::optional<glm::vec2> lastWanted_;
};

// Yaw (degrees to the right of +z) and pitch (degrees up) of a direction.
glm::vec2 yawPitch(glm::vec3 direction);

}  // namespace hp::bot
