#pragma once

namespace hp {

// The engine's code for a GLFW key: letters as their lower-case character
// (A is 97, the attack key), digits and space as themselves, Escape 27 (the
// back key), Enter 13, Backspace 8, Tab 9, and the arrows 273 up, 274 down,
// 275 right, 276 left. 0 for a key the game has no code for.
int engineKeyCode(int glfwKey);

namespace KeyCode {
inline constexpr int upArrow = 273;
inline constexpr int downArrow = 274;
inline constexpr int rightArrow = 275;
inline constexpr int leftArrow = 276;
// The mouse buttons and the wheel's notches arrive as keys too, so a HUD
// control can name them; the left button is also the first finger.
inline constexpr int mouseLeft = 323;
inline constexpr int mouseRight = 324;
inline constexpr int wheelUp = 330;
inline constexpr int wheelDown = 331;
}  // namespace KeyCode

}  // namespace hp
