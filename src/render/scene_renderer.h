#pragma once
#include <array>
#include <memory>
#include <vector>

#include "render/camera_view.h"
#include "render/gpu_mesh.h"
#include "render/scene_collector.h"
#include "render/shader_program.h"

namespace hp {

class GpuTexture;
class SpriteAtlas;
struct SkyMaterial;

// Draws the 3D part of a frame: the sky, the lit shapes, then line strips and
// particles blended over them.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // `atlas` and `texture` give the sky its picture when the sky material
    // names a sprite; `screen` is the frame's size in pixels.
    void draw(const SceneContents& contents, const CameraView& view, const SkyMaterial& sky, const SpriteAtlas& atlas,
              const GpuTexture* texture, glm::vec2 screen);

private:
    void drawSky(const SceneContents& contents, const CameraView& view, const SkyMaterial& sky,
                 const SpriteAtlas& atlas, const GpuTexture* texture, glm::vec2 screen);
    void drawSkyCells(const std::vector<bool>& hidden);
    void drawShapes(const ShapeBatches& shapes, const CameraView& view);
    using ShapeLists = std::array<std::vector<ShapeInstance>, baseShapeCount>;
    void drawShapeLists(const ShapeLists& lists, GLenum frontFace);
    void drawBillboards(const BillboardBatch& billboards, const CameraView& view);

    ShaderProgram shapeShader_;
    ShaderProgram skyShader_;
    ShaderProgram skyPictureShader_;
    ShaderProgram billboardShader_;
    std::array<std::unique_ptr<GpuMesh>, baseShapeCount> meshes_;
    GLuint skyVertexArray_ = 0;
    GLuint skyCellBuffer_ = 0;  // the vertices of the sky's cells left to draw, by number
    std::vector<GLuint> skyCellVertices_;
    GLuint billboardVertexArray_ = 0;
    GLuint billboardBuffer_ = 0;
};

}  // namespace hp
