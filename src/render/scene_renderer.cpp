/*
 * Draws the 3D part of a frame in three passes that share one depth buffer: shapes write it, the
 * sky is tested against it at the far plane, and billboards blend over both without writing it.
 * The constructor builds shaders, meshes and vertex arrays once, while the sky's index buffer and
 * the billboards' vertex buffer are refilled as they are drawn. Each pass relies on the GL state
 * that draw sets just before it, so their order matters. Construction, drawing and destruction all
 * need the GL context current.
 */
#include "render/scene_renderer.h"

#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "platform/render/render_settings.h"
#include "render/gpu_texture.h"
#include "render/scene_shaders.h"
#include "render/sky_cover.h"
#include "render/sprite_atlas.h"

namespace hp {
namespace {

// A sun high over the left shoulder of a camera looking along +z.
const glm::vec3 towardLight = glm::normalize(glm::vec3(-0.35f, 0.85f, -0.4f));
constexpr glm::vec3 lightColor{0.85f, 0.82f, 0.76f};

glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// glVertexAttribPointer takes a byte offset into the bound buffer, but typed as a pointer.
const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

}  // namespace

SceneRenderer::SceneRenderer()
    : shapeShader_(shaders::shapeVertex, shaders::shapeFragment),
      skyShader_(shaders::skyTriangleVertex(), shaders::skyTriangleFragment()),
      skyPictureShader_(shaders::skyPictureVertex(), shaders::skyGridFragment),
      billboardShader_(shaders::billboardVertex, shaders::billboardFragment) {
    // A mesh's index is its BaseShape value; drawShapeLists relies on this to pair instance lists
    // with meshes.
    for (int i = 0; i < baseShapeCount; ++i)
        meshes_[static_cast<std::size_t>(i)] = std::make_unique<GpuMesh>(makeShapeMesh(static_cast<BaseShape>(i)));
    // No attributes are set up here, since the sky's vertex shaders work from gl_VertexID alone,
    // but a core profile still needs a vertex array bound to draw.
    glGenVertexArrays(1, &skyVertexArray_);
    glBindVertexArray(skyVertexArray_);
    glGenBuffers(1, &skyCellBuffer_);
    // The element buffer binding is stored in the vertex array, so binding skyVertexArray_ later
    // is enough for drawSkyCells to fill and read this buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyCellBuffer_);
    glBindVertexArray(0);

    glGenVertexArrays(1, &billboardVertexArray_);
    glBindVertexArray(billboardVertexArray_);
    glGenBuffers(1, &billboardBuffer_);
    // Each glVertexAttribPointer call below captures the buffer bound at that moment, so this must
    // come first. The array buffer binding itself is not kept by the vertex array, which is why
    // drawBillboards binds it again before uploading.
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    constexpr GLsizei stride = sizeof(BillboardVertex);
    glEnableVertexAttribArray(0);
    // Locations 0 to 3 must match the layout numbers in billboardVertex.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(BillboardVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(BillboardVertex, corner)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, offset(offsetof(BillboardVertex, round)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &billboardBuffer_);
    glDeleteVertexArrays(1, &billboardVertexArray_);
    glDeleteBuffers(1, &skyCellBuffer_);
    glDeleteVertexArrays(1, &skyVertexArray_);
}

// The shapes go first so the sky, at the far plane behind them, is only
// shaded where nothing covers it; blended strips and particles come last.
void SceneRenderer::draw(const SceneContents& contents, const CameraView& view, const SkyMaterial& sky,
                         const SpriteAtlas& atlas, const GpuTexture* texture, glm::vec2 screen) {
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    drawShapes(contents.shapes, view);
    glDepthMask(GL_FALSE);
    // The sky's vertices have z equal to w, which lands at depth 1.0. In a buffer cleared to 1.0
    // that only passes with "less or equal"; GL_LESS would reject the whole sky.
    glDepthFunc(GL_LEQUAL);
    drawSky(contents, view, sky, atlas, texture, screen);
    glDepthFunc(GL_LESS);
    // Depth writes are still off from the sky, so shapes in front hide billboards but overlapping
    // billboards do not cut holes in each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawBillboards(contents.billboards, view);
    // The mask also governs glClear, so leaving it off would stop a later depth clear from having
    // any effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::drawSky(const SceneContents& contents, const CameraView& view, const SkyMaterial& sky,
                            const SpriteAtlas& atlas, const GpuTexture* texture, glm::vec2 screen) {
    // Without a texture or a sprite of that name the sky falls back to the gradient. A non-null
    // picture also implies a non-null texture, which the branch below depends on.
    const SpriteFrame* picture = texture ? atlas.find(sky.material.name) : nullptr;
    ShaderProgram& shader = picture ? skyPictureShader_ : skyShader_;
    shader.use();
    shader.set("inverseViewProjection", glm::inverse(view.viewProjection()));
    shader.set("eye", view.position);
    if (!picture) {
        shader.set("top", rgba(sky.top));
        shader.set("horizon", rgba(sky.horizon));
    } else {
        shader.set("cells", shaders::skyCells);
        texture->bind(0);
        shader.set("picture", 0);
        // Packed as xy for uvMin and zw for uvMax; the shader reads v from w at the horizon to y
        // at the top.
        shader.set("pictureRect", glm::vec4(picture->uvMin, picture->uvMax));
    }
    glBindVertexArray(skyVertexArray_);
    if (picture)
        drawSkyCells(skyCellsHidden(contents.shapes, view.viewProjection(), screen, shaders::skyCells));
    else
        glDrawArrays(GL_TRIANGLES, 0, shaders::skyTriangleVertices);
    glBindVertexArray(0);
}

// The grid's shader places each vertex by its number, so the cells left out
// are those whose numbers are not listed.
void SceneRenderer::drawSkyCells(const std::vector<bool>& hidden) {
    // Each cell is two triangles of six numbers. Cell 13 lists 78 to 83, and the shader divides by
    // 6 to get 13 back, then places it in column 1, row 1 of the 12 by 12 grid. The flags in
    // hidden must therefore follow the same row by row numbering.
    skyCellVertices_.clear();
    for (std::size_t cell = 0; cell < hidden.size(); ++cell)
        if (!hidden[cell])
            for (GLuint corner = 0; corner < 6; ++corner)
                skyCellVertices_.push_back(static_cast<GLuint>(cell * 6) + corner);
    if (skyCellVertices_.empty()) return;
    // Writes to the element buffer of the bound vertex array, so drawSky must have bound
    // skyVertexArray_ already.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyCellVertices_.size() * sizeof(GLuint)),
                 skyCellVertices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(skyCellVertices_.size()), GL_UNSIGNED_INT, nullptr);
}

void SceneRenderer::drawShapes(const ShapeBatches& shapes, const CameraView& view) {
    if (shapes.total() == 0) return;
    shapeShader_.use();
    shapeShader_.set("viewProjection", view.viewProjection());
    shapeShader_.set("towardLight", towardLight);
    shapeShader_.set("lightColor", lightColor);
    const Color& ambient = RenderSettings::ambientLight;
    // The extra 0.15 keeps faces turned from the light from going black under a zero ambient
    // setting. In that case a white face looking straight at the light gets 0.15 + 0.85 = 1.0 in
    // red.
    shapeShader_.set("ambient", glm::vec3(ambient.r, ambient.g, ambient.b) + glm::vec3(0.15f));
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    drawShapeLists(shapes.lists, GL_CW);
    drawShapeLists(shapes.mirroredLists, GL_CCW);
    // Puts back GL's default winding, and culling goes off again because the last mesh drawn may
    // have left it on.
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

// Closed shapes show only the faces turned to the camera, half their pixels:
// the view's mirror into the engine's left-handed world makes those turn
// clockwise on the screen, and mirrored instances the other way. A plane
// stays seen from both sides.
void SceneRenderer::drawShapeLists(const ShapeLists& lists, GLenum frontFace) {
    glFrontFace(frontFace);
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        if (lists[i].empty()) continue;
        const bool closed = static_cast<BaseShape>(i) != BaseShape::plane;
        // Set for each mesh drawn, since the one before may have left culling the other way.
        closed ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        meshes_[i]->drawInstances(lists[i]);
    }
}

void SceneRenderer::drawBillboards(const BillboardBatch& billboards, const CameraView& view) {
    const auto& vertices = billboards.vertices();
    if (vertices.empty()) return;
    billboardShader_.use();
    billboardShader_.set("viewProjection", view.viewProjection());
    glBindVertexArray(billboardVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    // Replacing the whole store lets the driver hand out new memory instead of waiting for draws
    // that still read the old vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BillboardVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

}  // namespace hp
