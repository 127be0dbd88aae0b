#pragma once
#include <initializer_list>

#include "artgen/path.h"

namespace hp::art {

// Basic shapes; angles are degrees measured clockwise from "up" (12 o'clock).
Path rect(float x, float y, float w, float h);
Path roundedRect(float x, float y, float w, float h, float radius);
Path circle(glm::vec2 centre, float radius);
Path ellipse(glm::vec2 centre, float rx, float ry);
Path polygon(std::initializer_list<glm::vec2> points);
Path ring(glm::vec2 centre, float outer, float inner);
Path sector(glm::vec2 centre, float radius, float fromDegrees, float toDegrees);
Path annularSector(glm::vec2 centre, float outer, float inner, float fromDegrees, float toDegrees);
Path star(glm::vec2 centre, float outer, float inner, int points);
Path capsule(glm::vec2 from, glm::vec2 to, float radius);

// The point at the given clock angle and distance from the centre.
glm::vec2 polar(glm::vec2 centre, float radius, float degrees);
// Points along an ellipse arc, from and to included.
Contour arcPoints(glm::vec2 centre, float rx, float ry, float fromDegrees, float toDegrees);

}  // namespace hp::art
