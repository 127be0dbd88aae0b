#pragma once
#include <string>
#include <string_view>

// GLSL bodies shared by desktop GL 3.3 core and GL ES 3 (see ShaderProgram).
namespace hp::shaders {

// Lit at the vertices: the light is one direction with no highlight, so flat
// faces come out as they would lit per pixel, and the pixels only pass the
// colour on.
inline constexpr std::string_view shapeVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec4 color;
layout(location = 7) in vec3 normal0;
layout(location = 8) in vec3 normal1;
layout(location = 9) in vec3 normal2;
uniform mat4 viewProjection;
uniform vec3 towardLight;
uniform vec3 lightColor;
uniform vec3 ambient;
out vec4 shade;
void main() {
    vec3 worldNormal = normalize(mat3(normal0, normal1, normal2) * normal);
    float facing = max(dot(worldNormal, towardLight), 0.0);
    shade = vec4(color.rgb * (ambient + lightColor * facing), color.a);
    gl_Position = viewProjection * (mat4(model0, model1, model2, model3) * vec4(position, 1.0));
}
)";

inline constexpr std::string_view shapeFragment = R"(
in vec4 shade;
out vec4 fragColor;
void main() {
    fragColor = shade;
}
)";

// How the sky looks along a view ray: its colour by how high the ray looks,
// dimmed below the horizon. Each sky below supplies skyColour.
inline constexpr std::string_view skyAlongRay = R"(
vec3 skyColour(float height);
vec3 skyAlong(vec3 ray) {
    vec3 direction = normalize(ray);
    float height = clamp(direction.y / 0.7, 0.0, 1.0);
    float dim = mix(1.0, 0.45, clamp(-direction.y / 0.3, 0.0, 1.0));
    return skyColour(height) * dim;
}
)";

// The view ray of a point of the screen, at the far plane, is linear across
// the screen before its division by w, so it can be interpolated as it stands.
inline constexpr std::string_view skyRayHead = R"(
uniform mat4 inverseViewProjection;
uniform vec3 eye;
vec3 rayThrough(vec4 ndc) {
    vec4 far = inverseViewProjection * ndc;
    return far.xyz - eye * far.w;
}
)";

inline constexpr std::string_view skyGradient = R"(
uniform vec4 top;
uniform vec4 horizon;
vec3 skyColour(float height) {
    return mix(horizon.rgb, top.rgb, sqrt(height));
}
)";

// The gradient sky: one triangle over the whole screen, each pixel working
// out its own colour from its ray. The software renderer pays far more for
// every triangle edge that crosses its tiles than for a pixel's few sums.
inline constexpr int skyTriangleVertices = 3;

inline constexpr std::string_view skyTriangleVertexBody = R"(
out vec3 ray;
void main() {
    vec4 ndc = vec4(vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 4.0 - 1.0, 1.0, 1.0);
    ray = rayThrough(ndc);
    gl_Position = ndc;
}
)";

inline constexpr std::string_view skyTriangleFragmentBody = R"(
in vec3 ray;
out vec4 fragColor;
void main() {
    fragColor = vec4(skyAlong(ray), 1.0);
}
)";

inline std::string skyTriangleVertex() { return std::string(skyRayHead) + std::string(skyTriangleVertexBody); }

inline std::string skyTriangleFragment() {
    return std::string(skyAlongRay) + std::string(skyGradient) + std::string(skyTriangleFragmentBody);
}

// The sky material's picture, its top at the zenith, on a grid of cells
// covering the screen coloured at its corners: a vertical strip read by
// height is smooth enough that the pixels only pass the colour on, and a
// texture read per pixel would cost the software renderer more than the
// whole scene.
inline constexpr int skyCells = 12;  // along each side of the screen

inline constexpr std::string_view skyPicture = R"(
uniform sampler2D picture;
uniform vec4 pictureRect;
vec3 skyColour(float height) {
    vec2 uv = vec2(mix(pictureRect.x, pictureRect.z, 0.5), mix(pictureRect.w, pictureRect.y, height));
    return textureLod(picture, uv, 0.0).rgb;
}
)";

inline constexpr std::string_view skyGridVertexBody = R"(
uniform int cells;
out vec3 colour;
const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    vec2 at = (vec2(cell % cells, cell / cells) + vec2(corners[gl_VertexID % 6])) / float(cells);
    vec4 ndc = vec4(at * 2.0 - 1.0, 1.0, 1.0);
    colour = skyAlong(rayThrough(ndc));
    gl_Position = ndc;
}
)";

inline constexpr std::string_view skyGridFragment = R"(
in vec3 colour;
out vec4 fragColor;
void main() {
    fragColor = vec4(colour, 1.0);
}
)";

inline std::string skyPictureVertex() {
    return std::string(skyRayHead) + std::string(skyAlongRay) + std::string(skyPicture) + std::string(skyGridVertexBody);
}

inline constexpr std::string_view billboardVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 corner;
layout(location = 3) in float roundEdge;
uniform mat4 viewProjection;
out vec4 tint;
out vec2 spot;
out float roundness;
void main() {
    tint = color;
    spot = corner;
    roundness = roundEdge;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

inline constexpr std::string_view billboardFragment = R"(
in vec4 tint;
in vec2 spot;
in float roundness;
out vec4 fragColor;
void main() {
    float edge = roundness > 0.5 ? 1.0 - smoothstep(0.6, 1.0, length(spot)) : 1.0;
    if (edge <= 0.0) discard;
    fragColor = vec4(tint.rgb, tint.a * edge);
}
)";

}  // namespace hp::shaders
