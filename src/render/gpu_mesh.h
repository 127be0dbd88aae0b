#pragma once
#include <cstddef>

#include "render/gl.h"
#include "render/shape_instances.h"
#include "render/shape_mesh.h"

namespace hp {

// One base shape on the GPU, drawn many times a frame from a buffer of instances.
class GpuMesh {
public:
    explicit GpuMesh(const ShapeMesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void drawInstances(const std::vector<ShapeInstance>& instances);

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizei indexCount_ = 0;
    std::size_t instanceCapacity_ = 0;
};

}  // namespace hp
