#pragma once
#include <string_view>

// GLSL bodies shared by desktop GL 3.3 core and GL ES 3 (see ShaderProgram).
namespace hp::shaders {

inline constexpr std::string_view shapeVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec4 color;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec4 tint;
void main() {
    mat4 model = mat4(model0, model1, model2, model3);
    worldNormal = transpose(inverse(mat3(model))) * normal;
    tint = color;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

inline constexpr std::string_view shapeFragment = R"(
in vec3 worldNormal;
in vec4 tint;
uniform vec3 towardLight;
uniform vec3 lightColor;
uniform vec3 ambient;
out vec4 fragColor;
void main() {
    float facing = max(dot(normalize(worldNormal), towardLight), 0.0);
    fragColor = vec4(tint.rgb * (ambient + lightColor * facing), tint.a);
}
)";

// One triangle covering the screen. The view ray is linear across the screen
// before its division by w, so the vertices find it and the fragments only
// normalise it.
inline constexpr std::string_view skyVertex = R"(
uniform mat4 inverseViewProjection;
uniform vec3 eye;
out vec3 ray;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec4 ndc = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
    vec4 far = inverseViewProjection * ndc;
    ray = far.xyz - eye * far.w;
    gl_Position = ndc;
}
)";

inline constexpr std::string_view skyFragment = R"(
in vec3 ray;
uniform vec4 top;
uniform vec4 horizon;
uniform int usePicture;
uniform sampler2D picture;
uniform vec4 pictureRect;
out vec4 fragColor;
void main() {
    vec3 direction = normalize(ray);
    float height = clamp(direction.y / 0.7, 0.0, 1.0);
    vec3 sky;
    if (usePicture == 1) {
        float v = mix(pictureRect.w, pictureRect.y, height);
        sky = texture(picture, vec2(mix(pictureRect.x, pictureRect.z, 0.5), v)).rgb;
    } else {
        sky = mix(horizon.rgb, top.rgb, sqrt(height));
    }
    float below = clamp(-direction.y / 0.3, 0.0, 1.0);
    fragColor = vec4(mix(sky, sky * 0.45, below), 1.0);
}
)";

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
