/*
 * Turns the loaded scenes' object trees into flat draw lists for one camera view. collectScene
 * empties the output, then walk descends from each root, multiplying local matrices into world
 * ones and handing each component to addComponent, which sends renderers to the shape batches and
 * lines and particles to the billboard batch. The view and its frustum pass down the recursion
 * unchanged. Only renderers are tested against the frustum here, and the shapes are sorted once
 * all are gathered.
 */
#include "render/scene_collector.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"
#include "render/view_frustum.h"

namespace hp {
namespace {

glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

glm::mat4 localMatrix(const Transform& t) {
    // Read right to left: scale acts first, along the object's own axes, then rotation, then
    // translation. Another order would skew the shape or scale its position.
    return glm::scale(glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()),
                      t.localScale());
}

// Round shapes whose radius covers less than this share of half the screen's
// height take their coarse forms.
constexpr float coarseBelow = 0.06f;

// The size in the world of a renderer's shape of `size` (centred on its object).
glm::vec3 extentOf(glm::vec3 size, const glm::mat4& world) {
    // The length of each of the first three columns is the world scale along that axis, however
    // the object is turned: a column (0, 3, 0) with size.x 2 gives 6. Mirroring signs are lost, so
    // extents stay positive for positive sizes.
    return {glm::length(glm::vec3(world[0])) * size.x, glm::length(glm::vec3(world[1])) * size.y,
            glm::length(glm::vec3(world[2])) * size.z};
}

bool looksSmall(glm::vec3 extent, const glm::mat4& world, const CameraView& view) {
    const float radius = 0.5f * std::max({extent.x, extent.y, extent.z});
    const float scale = view.projection[1][1];
    if (view.projection[3][3] == 1.0f) return radius * scale < coarseBelow;  // orthographic: no distance
    const float distance = glm::distance(glm::vec3(world[3]), view.position);
    // Multiplying by the distance avoids dividing by zero when the camera sits on the object. With
    // radius 0.5, scale 1.7 and distance 20, 0.85 is below 1.2, so the shape counts as small.
    return radius * scale < coarseBelow * distance;
}

// What the walk carries to every object: the view and what it can see.
struct Sight {
    const CameraView& view;
    ViewFrustum frustum;
};

void addLine(const LineRenderer& line, const glm::mat4& world, const CameraView& view, BillboardBatch& out) {
    if (line.useWorldSpace) {
        out.addLine(line.positions, line.startWidth, line.endWidth, rgba(line.color), view);
        return;
    }
    std::vector<glm::vec3> points;
    points.reserve(line.positions.size());
    // With w at 1 the translation applies too. The widths are passed on as they are, so the
    // object's scale does not thicken the line.
    for (glm::vec3 p : line.positions) points.emplace_back(world * glm::vec4(p, 1.0f));
    out.addLine(points, line.startWidth, line.endWidth, rgba(line.color), view);
}

void addRenderer(const Renderer& renderer, const glm::mat4& world, const Sight& sight, SceneContents& out) {
    const glm::vec3 extent = extentOf(renderer.size, world);
    // Half the extent's diagonal is the radius of a sphere around the box, so rotation does not
    // matter: an extent of (2, 2, 1) gives 1.5.
    if (!sight.frustum.reaches(glm::vec3(world[3]), 0.5f * glm::length(extent))) return;
    const Color color = renderer.materials.empty() ? Color::white() : renderer.materials.front().color;
    out.shapes.add(renderer.shape, renderer.size, world, rgba(color), looksSmall(extent, world, sight.view));
}

void addComponent(const Component& c, const glm::mat4& world, const Sight& sight, SceneContents& out) {
    if (!c.isActiveAndEnabled()) return;
    if (const auto* renderer = dynamic_cast<const Renderer*>(&c)) {
        addRenderer(*renderer, world, sight, out);
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(&c)) {
        addLine(*line, world, sight.view, out.billboards);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&c)) {
        for (const Particle& p : particles->particles())
            out.billboards.addParticle(p.position, p.size, rgba(p.color), sight.view);
    }
}

void walk(const GameObject& object, const glm::mat4& parent, const Sight& sight, SceneContents& out) {
    // An inactive object cuts off its whole subtree.
    if (!object.activeInHierarchy()) return;
    const glm::mat4 world = parent * localMatrix(object.transform());
    for (const auto& component : object.components()) addComponent(*component, world, sight, out);
    for (const auto& child : object.children()) walk(*child, world, sight, out);
}

}  // namespace

void collectScene(Engine& engine, const CameraView& view, SceneContents& out) {
    out.clear();
    const Sight sight{view, ViewFrustum(view.viewProjection())};
    for (const Scene* scene : engine.scenes().loaded())
        for (const auto& root : scene->roots()) walk(*root, glm::mat4(1.0f), sight, out);
    // Near shapes drawn first let the depth test reject the pixels they hide.
    out.shapes.sortNearestFirst(view.position);
}

}  // namespace hp
