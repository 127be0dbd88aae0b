/*
 * Builds the text of a JSON scene, which AssetCopy writes into its assets as a scene file. A fixed
 * block lists the camera, the ground, the effects and the HUD and leaves the array of objects
 * open; a loop then appends twelve shapes, and the last line closes the whole. The window tests
 * sample pixels at places worked out from the Dial, Window and Strip entries, so their positions,
 * sizes and colours have to change together with those tests.
 */
#pragma once
#include <string>

namespace hp::testing {

// A level-like scene for the window tests: a camera over a ground plane with
// shapes of every kind, a laser line, a particle burst and a small HUD with a
// dial to turn and a masked window whose strip runs past its edges.
inline std::string levelSceneJson() {
    // Ends without a comma, because each shape appended below brings its own in front. The
    // reference resolution matches the 1280x720 window, which lets the tests treat HUD units as
    // pixels. Strip is a child of Window and 600 wide against 200, so it sticks out by 200 on each
    // side.
    std::string objects = R"(
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 5, -14], "rotation": [14, 0, 0]},
       "components": [{"type": "Camera", "fields": {"fieldOfView": 55}}]},
      {"name": "Ground", "components": [{"type": "Renderer", "fields": {"shape": "plane", "size": [60, 1, 60],
       "materials": [{"color": [0.45, 0.5, 0.35, 1]}]}}]},
      {"name": "Laser", "components": [{"type": "LineRenderer", "fields": {"positions": [[-6, 1, 0], [6, 2, 8]],
       "startWidth": 0.15, "endWidth": 0.05, "color": [1, 0.1, 0.1, 1]}}]},
      {"name": "Sparks", "transform": {"position": [3, 1, 2], "rotation": [-70, 0, 0]},
       "components": [{"type": "ParticleSystem", "fields": {"burstCount": 60, "rateOverTime": 40, "startSpeed": 3,
       "startSize": 0.25, "startLifetime": 3, "startColor": [1, 0.8, 0.2, 1], "spreadAngle": 35}}]},
      {"name": "HUD", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}], "children": [
        {"name": "Crosshair", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [64, 64]}},
          {"type": "Image", "fields": {"sprite": "crosshair_dot", "color": [1, 1, 1, 1]}}]},
        {"name": "Health", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
           "anchoredPosition": [20, -20], "sizeDelta": [300, 30]}},
          {"type": "Image", "fields": {"sprite": "health_bar_fill", "fillMethod": "horizontal", "fillAmount": 0.6}}]},
        {"name": "Enemies", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
           "anchoredPosition": [-20, -20], "sizeDelta": [300, 40]}},
          {"type": "Text", "fields": {"text": "ENEMIES 7", "fontSize": 32, "alignment": "middleRight"}}]},
        {"name": "Dial", "components": [
          {"type": "RectTransform", "fields": {"anchoredPosition": [-400, 0], "sizeDelta": [300, 300]}},
          {"type": "Image", "fields": {"sprite": "wheel"}}]},
        {"name": "Window", "components": [
          {"type": "RectTransform", "fields": {"anchoredPosition": [400, -150], "sizeDelta": [200, 120]}},
          {"type": "Image", "fields": {"sprite": "white", "color": [0.1, 0.1, 0.1, 1]}},
          {"type": "Mask"}], "children": [
          {"name": "Strip", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [600, 60]}},
            {"type": "Image", "fields": {"sprite": "white", "color": [1, 0, 0, 1]}}]}]}]})";
    const char* shapes[] = {"box", "sphere", "capsule", "cylinder"};
    for (int i = 0; i < 12; ++i) {
        // Six columns 3 apart, from -8 for i = 0 to 7 for i = 5, then again from -8.
        const int x = (i % 6) * 3 - 8;
        // Whole-number division puts the first six shapes at 2 and the other six at 7.
        const int z = (i / 6) * 5 + 2;
        // Colours repeat after three and shapes after four, so a pairing would return only after
        // twelve and each object here has its own.
        const char* colour = i % 3 == 0   ? "[0.8, 0.3, 0.2, 1]"
                             : i % 3 == 1 ? "[0.3, 0.5, 0.8, 1]"
                                          : "[0.9, 0.8, 0.4, 1]";
        // The turn about y grows by 25 degrees a shape, from 0 to 275, so they show different
        // sides to the camera.
        objects += R"(, {"name": "Shape)" + std::to_string(i) + R"(", "transform": {"position": [)" +
                   std::to_string(x) + ", 1, " + std::to_string(z) + R"(], "rotation": [0, )" + std::to_string(i * 25) +
                   R"(, 0]}, "components": [{"type": "Renderer", "fields": {"shape": ")" + shapes[i % 4] +
                   R"(", "size": [1.5, 2, 1.5], "materials": [{"color": )" + colour + "}]}}]}";
    }
    // The scene's name agrees with the file name WindowTest.json that AssetCopy gives it.
    return R"({"scene": "WindowTest", "objects": [)" + objects + "]}";
}

}  // namespace hp::testing
