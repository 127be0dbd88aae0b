// What the renderer computes before anything reaches the GPU.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "render/billboard_batch.h"
#include "render/camera_view.h"
#include "render/scene_collector.h"
#include "render/shape_instances.h"
#include "render/shape_mesh.h"
#include "render/view_frustum.h"

namespace hp {
namespace {

// There is no division by w, so this suits model matrices and not perspective projections.
glm::vec3 apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// Viewport 0..1 from bottom-left, as the engine's cameras report it.
glm::vec2 viewportOf(const CameraView& view, glm::vec3 world) {
    const glm::vec4 clip = view.viewProjection() * glm::vec4(world, 1.0f);
    // Dividing by w gives -1..1 across the view, and halving and shifting turns that into 0..1: a
    // point on the view's axis lands at (0.5, 0.5).
    return glm::vec2(clip) / clip.w * 0.5f + 0.5f;
}

TEST(CameraViews, ProjectWhereTheEnginesCamerasSayPointsAre) {
    for (bool orthographic : {false, true}) {
        Engine engine;
        GameObject* object = engine.create("Camera");
        object->transform().setPosition({2, 3, -7});
        object->transform().setRotation(eulerToQuat({15, 30, 0}));
        Camera* camera = object->addComponent<Camera>();
        camera->orthographic = orthographic;
        camera->fieldOfView = 50;
        const CameraView view = CameraView::of(*camera, camera->aspect());
        for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(4, 1, 3), glm::vec3(-2, 5, 8), glm::vec3(1, -1, 2)}) {
            const glm::vec3 expected = camera->worldToViewportPoint(p);
            // In perspective a point behind the camera has a negative w and comes out mirrored by
            // the division, so the points compared must lie beyond the near plane.
            ASSERT_GT(expected.z, camera->nearClipPlane);
            const glm::vec2 got = viewportOf(view, p);
            EXPECT_NEAR(got.x, expected.x, 1e-4f) << orthographic << " " << p.x << "," << p.y << "," << p.z;
            EXPECT_NEAR(got.y, expected.y, 1e-4f) << orthographic << " " << p.x << "," << p.y << "," << p.z;
        }
    }
}

TEST(ShapeMeshes, FillTheUnitBoxCentredOnTheOrigin) {
    for (BaseShape shape : {BaseShape::box, BaseShape::sphere, BaseShape::cylinder, BaseShape::plane,
                            BaseShape::coarseSphere, BaseShape::coarseCylinder}) {
        const ShapeMesh mesh = makeShapeMesh(shape);
        glm::vec3 low(1e9f), high(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        }
        const float height = shape == BaseShape::plane ? 0.0f : 1.0f;
        EXPECT_NEAR(high.x - low.x, 1.0f, 1e-5f);
        EXPECT_NEAR(high.y - low.y, height, 1e-5f);
        // Looser along z, where a round mesh need not have a vertex at the very end: a ring of 26
        // sides starting on the x axis is 0.9927 deep and passes.
        EXPECT_NEAR(high.z - low.z, 1.0f, 1e-2f);
        EXPECT_NEAR(high.y + low.y, 0.0f, 1e-5f);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // An index past the last vertex would make a draw read outside the mesh's data.
        for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
    }
}

// Faces turned away from the camera are culled, so every triangle must turn
// counter-clockwise seen from the side it faces.
TEST(ShapeMeshes, EveryTriangleTurnsCounterClockwiseSeenFromOutside) {
    for (BaseShape shape : {BaseShape::box, BaseShape::sphere, BaseShape::cylinder, BaseShape::plane,
                            BaseShape::coarseSphere, BaseShape::coarseCylinder}) {
        const ShapeMesh mesh = makeShapeMesh(shape);
        int facingAway = 0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
            // The cross product of two edges is perpendicular to the triangle, on a side set by
            // the order of its corners: swapping two indices flips its sign.
            const glm::vec3 turn = glm::cross(b.position - a.position, c.position - a.position);
            // The three normals are summed because on round shapes they can differ from corner to
            // corner. A triangle with two corners at one point has a zero product and does not
            // count as facing away.
            if (glm::dot(turn, a.normal + b.normal + c.normal) < 0) ++facingAway;
        }
        EXPECT_EQ(facingAway, 0) << "shape " << static_cast<int>(shape);
    }
}

// Near, a ball and a capsule are drawn fine; far off, small on the screen, coarse.
TEST(SceneCollection, RoundShapesSmallOnTheScreenTakeTheirCoarseForms) {
    Engine engine;
    GameObject* eye = engine.create("Camera");
    eye->tag = "MainCamera";
    Camera* camera = eye->addComponent<Camera>();
    camera->fieldOfView = 60;
    for (const auto& [name, distance] : {std::pair{"Near", 3.0f}, std::pair{"Far", 200.0f}}) {
        for (RendererShape shape : {RendererShape::sphere, RendererShape::capsule}) {
            GameObject* o = engine.create(name);
            o->transform().setPosition({0, 0, distance});
            auto* renderer = o->addComponent<Renderer>();
            renderer->shape = shape;
            // Taller than wide, so the capsule keeps a cylinder between its caps.
            renderer->size = {0.5f, 1.0f, 0.5f};
        }
    }
    SceneContents contents;
    collectScene(engine, CameraView::of(*camera, 16.0f / 9.0f), contents);
    EXPECT_EQ(contents.shapes.of(BaseShape::sphere).size(), 3u);  // the ball and the capsule's caps
    EXPECT_EQ(contents.shapes.of(BaseShape::cylinder).size(), 1u);
    EXPECT_EQ(contents.shapes.of(BaseShape::coarseSphere).size(), 3u);
    EXPECT_EQ(contents.shapes.of(BaseShape::coarseCylinder).size(), 1u);
}

// A camera at the origin looking along +z, 60 degrees high, 16:9, its far plane at 1000.
TEST(ViewFrustums, ReachBallsThatTouchTheViewAndNoOthers) {
    Engine engine;
    Camera* camera = engine.create("Camera")->addComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 1000;
    const ViewFrustum frustum(CameraView::of(*camera, 16.0f / 9.0f).viewProjection());
    struct Case {
        glm::vec3 centre;
        float radius;
        bool reached;
    };
    // At z 10 the view reaches 10 * tan 30 = 5.77 up and 5.77 * 16 / 9 = 10.26 sideways. The ball
    // at x -11 has its centre about 0.5 outside the left plane, less than its radius of 2, so it
    // is reached; the one at y 12 is 5.4 outside the top plane with a radius of 1. At the far
    // plane, 1003 - 1000 = 3 is within a radius of 5 and 1010 - 1000 = 10 is not.
    for (const Case& c : {Case{{0, 0, 10}, 0.5f, true}, Case{{0, 0, -10}, 0.5f, false},
                          Case{{0, 0, -1}, 2.0f, true},            // round the camera itself
                          Case{{40, 0, 10}, 1.0f, false},          // far to the right
                          Case{{-11, 0, 10}, 2.0f, true},          // its centre beyond the left edge, its side in view
                          Case{{0, 12, 10}, 1.0f, false},          // above the top edge
                          Case{{0, 0, 1010}, 5.0f, false},         // beyond the far plane
                          Case{{0, 0, 1003}, 5.0f, true}})
        EXPECT_EQ(frustum.reaches(c.centre, c.radius), c.reached)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
}

TEST(SceneCollection, ShapesOutOfSightAreLeftOut) {
    Engine engine;
    GameObject* eye = engine.create("Camera");
    eye->tag = "MainCamera";
    Camera* camera = eye->addComponent<Camera>();
    camera->fieldOfView = 60;
    // At z 5 the view reaches 5.13 to each side, so the box at x 30 is far outside it, and the
    // second box is behind the camera.
    for (glm::vec3 at : {glm::vec3(0, 0, 5), glm::vec3(0, 0, -5), glm::vec3(30, 0, 5)}) {
        auto* renderer = engine.create("Box")->addComponent<Renderer>();
        renderer->gameObject()->transform().setPosition(at);
    }
    // A long wall beside the camera, its middle out of sight, its end in it.
    GameObject* wall = engine.create("Wall");
    wall->transform().setPosition({6, 0, 0});
    // The wall is 20 long and ends at z 10, where the view reaches 10.26 sideways and takes in its
    // x of 5.5 to 6.5. A check of its centre alone would drop it.
    wall->addComponent<Renderer>()->size = {1, 2, 20};
    SceneContents contents;
    collectScene(engine, CameraView::of(*camera, 16.0f / 9.0f), contents);
    ASSERT_EQ(contents.shapes.of(BaseShape::box).size(), 2u);
    // Column 3 of a model matrix is its translation. The shapes are expected in the order their
    // objects were created, so the wall comes second.
    EXPECT_EQ(glm::vec3(contents.shapes.of(BaseShape::box)[0].model[3]), glm::vec3(0, 0, 5));
    EXPECT_EQ(glm::vec3(contents.shapes.of(BaseShape::box)[1].model[3]), glm::vec3(6, 0, 0));
}

// A negative scale turns a shape inside out: its faces turn the other way on
// the screen, so it is drawn from a list of its own.
TEST(ShapeBatches, MirroredShapesGoToListsOfTheirOwn) {
    ShapeBatches batches;
    batches.add(RendererShape::box, glm::vec3(1), glm::mat4(1.0f), glm::vec4(1));
    batches.add(RendererShape::box, glm::vec3(1), glm::scale(glm::mat4(1.0f), {-1, 1, 1}), glm::vec4(1));
    // Two negative axes amount to a half turn about z, with a positive determinant, so this box is
    // not mirrored; the one above, with a single negative axis, is.
    batches.add(RendererShape::box, glm::vec3(1), glm::scale(glm::mat4(1.0f), {-1, -1, 1}), glm::vec4(1));
    EXPECT_EQ(batches.of(BaseShape::box).size(), 2u);
    EXPECT_EQ(batches.mirroredOf(BaseShape::box).size(), 1u);
    EXPECT_EQ(batches.total(), 3u);
    batches.clear();
    EXPECT_EQ(batches.total(), 0u);
}

TEST(ShapeBatches, SortNearestTheEyeFirstInEveryList) {
    ShapeBatches batches;
    for (float z : {9.0f, 2.0f, 5.0f}) {
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, z));
        batches.add(RendererShape::box, glm::vec3(1), at, glm::vec4(1));
        // A negative size mirrors a shape just as a negative scale does.
        batches.add(RendererShape::box, glm::vec3(-1, 1, 1), at, glm::vec4(1));  // mirrored
    }
    // From the eye at z 4 the boxes at z 9, 2 and 5 are 5, 2 and 1 away, so the order is 5, 2, 9.
    // Sorting by z alone would put 2 first.
    batches.sortNearestFirst({0, 0, 4});
    for (const auto* list : {&batches.of(BaseShape::box), &batches.mirroredOf(BaseShape::box)}) {
        ASSERT_EQ(list->size(), 3u);
        EXPECT_EQ((*list)[0].model[3].z, 5.0f);
        EXPECT_EQ((*list)[1].model[3].z, 2.0f);
        EXPECT_EQ((*list)[2].model[3].z, 9.0f);
    }
}

TEST(ShapeBatches, ACapsuleIsACylinderBetweenTwoRoundCaps) {
    struct Case {
        glm::vec3 size;
        std::size_t cylinders;
        float capCentre;  // height of the upper cap's centre
        float capHeight;
    };
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), {10, 0, 0});
    // A cap is as high as the capsule is wide, so the upper centre is at 1.8 / 2 - 0.6 / 2 = 0.6.
    // With a height of 1 and a width of 2 there is no room between the caps: the cylinder goes,
    // and both caps sit at the centre, flattened to a height of 1.
    for (const Case& c : {Case{{0.6f, 1.8f, 0.6f}, 1, 0.6f, 0.6f}, Case{{2, 1, 2}, 0, 0.0f, 1.0f}}) {
        ShapeBatches batches;
        batches.add(RendererShape::capsule, c.size, world, glm::vec4(1));
        ASSERT_EQ(batches.of(BaseShape::cylinder).size(), c.cylinders);
        ASSERT_EQ(batches.of(BaseShape::sphere).size(), 2u);
        const glm::mat4& upper = batches.of(BaseShape::sphere)[1].model;
        // The sphere mesh fills a box from -0.5 to 0.5, so these points map to the cap's centre,
        // top and bottom.
        EXPECT_NEAR(apply(upper, {0, 0, 0}).y, c.capCentre, 1e-5f);
        EXPECT_NEAR(apply(upper, {0, 0.5f, 0}).y - apply(upper, {0, -0.5f, 0}).y, c.capHeight, 1e-5f);
        EXPECT_NEAR(apply(upper, {0, 0.5f, 0}).y, c.size.y / 2, 1e-5f) << "the cap ends the capsule";
        EXPECT_NEAR(apply(upper, {0, 0, 0}).x, 10.0f, 1e-5f);
    }
}

TEST(Billboards, LinesTaperAlongTheirPointsAndFaceTheCamera) {
    const CameraView view;  // at the origin, looking along +z
    BillboardBatch batch;
    batch.addLine({{-1, 0, 5}, {0, 0, 5}, {0, 0, 5}, {1, 0, 5}}, 0.4f, 0.1f, glm::vec4(1), view);
    const auto& v = batch.vertices();
    ASSERT_EQ(v.size(), 12u) << "two quads: the repeated point adds none";
    // Each quad is two triangles, six vertices. The first and last of them are the two sides of
    // its start, the second and third those of its end.
    EXPECT_NEAR(glm::distance(v[0].position, v[5].position), 0.4f, 1e-5f);
    // The width goes by a point's place in the list, not by distance: the second of four points
    // gets 0.4 - 0.3 / 3 = 0.3, where halfway by length would give 0.25. The repeated point makes
    // no quad but still counts here.
    EXPECT_NEAR(glm::distance(v[1].position, v[2].position), 0.3f, 1e-5f) << "a third of the way along";
    for (const BillboardVertex& vertex : v) EXPECT_NEAR(vertex.position.z, 5.0f, 1e-5f) << "widened across the view";

    batch.clear();
    batch.addParticle({0, 0, 5}, 2.0f, glm::vec4(1), view);
    ASSERT_EQ(batch.vertices().size(), 6u);
    // A size of 2 reaches 1 to each side of the centre.
    EXPECT_EQ(batch.vertices()[0].position, glm::vec3(-1, -1, 5));
    EXPECT_EQ(batch.vertices()[0].round, 1.0f);
}

}  // namespace
}  // namespace hp
