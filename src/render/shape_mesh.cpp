/*
 * Builds the base shapes as indexed triangles with a normal at each vertex. makeShapeMesh picks a
 * builder and passes its mesh through facingOutward, so the builders have to get their normals
 * right but may list a triangle's corners in either direction. The shapes are one unit across and
 * centred on the origin, which lets an instance's scale stand directly for its size.
 */
#include "render/shape_mesh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <utility>
#include <glm/gtc/constants.hpp>

namespace hp {
namespace {

// Around the vertical axis, and pole to pole, in the fine and coarse forms.
constexpr int fineSegments = 16;
constexpr int fineRings = 8;
constexpr int coarseSegments = 8;
constexpr int coarseRings = 4;

// The corners must follow one another round the edge, as the quad is split along a to c. Indices
// count from the vertices already there: a second quad starts at 4 and adds 4, 5, 6, 4, 6, 7.
void addQuad(ShapeMesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (glm::vec3 p : {a, b, c, d}) mesh.vertices.push_back({p, normal});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// Faces share no vertices, because a corner needs a different normal on each of its three faces;
// that makes 24 vertices and 36 indices.
ShapeMesh box() {
    ShapeMesh mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-0.5f, 0.5f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side * 2;
            glm::vec3 u(0.0f), v(0.0f);
            // The two other axes span the face: for axis 2 (z), u runs along x and v along y.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 centre = normal * 0.5f;
            addQuad(mesh, centre - u - v, centre + u - v, centre + u + v, centre - u + v, normal);
        }
    }
    return mesh;
}

glm::vec3 around(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// A grid of rings from the top pole to the bottom one. Each ring repeats its first point at the
// end, so the fine form has 9 rings of 17 points, 153 vertices.
ShapeMesh sphere(int segments, int rings) {
    ShapeMesh mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / rings;
        for (int s = 0; s <= segments; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / segments;
            // On a unit sphere the position is also the normal; halving it gives the radius of
            // 0.5.
            const glm::vec3 n = around(angle, std::sin(polar), std::cos(polar));
            mesh.vertices.push_back({n * 0.5f, n});
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(ring * (segments + 1) + s);
            // The point below `a` on the next ring, one full ring of points further on. At the
            // poles a ring shrinks to a point, so one of the two triangles there has practically
            // no area.
            const auto b = a + segments + 1;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) mesh.indices.push_back(i);
        }
    }
    return mesh;
}

// A fan round a centre vertex. The rim gets vertices of its own, as its normals point along the
// axis while those of the cylinder's wall point sideways.
void addDisc(ShapeMesh& mesh, int segments, float y, float facing) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 normal{0, facing, 0};
    mesh.vertices.push_back({{0, y, 0}, normal});
    for (int s = 0; s <= segments; ++s)
        mesh.vertices.push_back({around(glm::two_pi<float>() * static_cast<float>(s) / segments, 0.5f, y), normal});
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        for (std::uint32_t i : {centre, centre + 1 + s, centre + 2 + s}) mesh.indices.push_back(i);
}

ShapeMesh cylinder(int segments) {
    ShapeMesh mesh;
    for (int s = 0; s <= segments; ++s) {
        const float angle = glm::two_pi<float>() * static_cast<float>(s) / segments;
        const glm::vec3 n = around(angle, 1.0f, 0.0f);
        mesh.vertices.push_back({around(angle, 0.5f, -0.5f), n});
        mesh.vertices.push_back({around(angle, 0.5f, 0.5f), n});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        // Wall vertices come in pairs, bottom then top: `a` and a + 1 are one upright edge, a + 2
        // and a + 3 the next.
        const std::uint32_t a = s * 2;
        for (std::uint32_t i : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) mesh.indices.push_back(i);
    }
    addDisc(mesh, segments, -0.5f, -1.0f);
    addDisc(mesh, segments, 0.5f, 1.0f);
    return mesh;
}

// Every triangle turns counter-clockwise seen from the side its normals face,
// so that the faces turned away can be culled.
ShapeMesh facingOutward(ShapeMesh mesh) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 turn = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product points to the side from which the triangle looks counter-clockwise. If
        // that opposes the summed normals, swapping two corners reverses it; the vertices stay as
        // they are.
        if (glm::dot(turn, a.normal + b.normal + c.normal) < 0) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
    return mesh;
}

ShapeMesh plane() {
    ShapeMesh mesh;
    // One face looking up, so with culling on it cannot be seen from below.
    addQuad(mesh, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
    return mesh;
}

ShapeMesh built(BaseShape shape) {
    switch (shape) {
        case BaseShape::box:
            return box();
        case BaseShape::sphere:
            return sphere(fineSegments, fineRings);
        case BaseShape::cylinder:
            return cylinder(fineSegments);
        case BaseShape::plane:
            return plane();
        case BaseShape::coarseSphere:
            return sphere(coarseSegments, coarseRings);
        case BaseShape::coarseCylinder:
            return cylinder(coarseSegments);
    }
    // Reached just for a value that names none of the shapes; it gets a box rather than no mesh.
    return box();
}

}  // namespace

ShapeMesh makeShapeMesh(BaseShape shape) { return facingOutward(built(shape)); }

}  // namespace hp
