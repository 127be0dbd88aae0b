/*
 * Uploads a shape once and draws many copies of it with a single instanced call. The constructor
 * records the whole vertex layout in a vertex array: position and normal advance per vertex, while
 * model matrix, colour and normal matrix advance per instance. drawInstances then only has to
 * refill the instance buffer and draw. Both need the OpenGL context current.
 */
#include "render/gpu_mesh.h"

#include <cstdint>

namespace hp {
namespace {

// Attribute locations shared with the shape shader.
constexpr GLuint positionSlot = 0;
constexpr GLuint normalSlot = 1;
// A matrix attribute takes one location per column, so the next slot starts after its last column.
constexpr GLuint modelSlot = 2;  // four columns: 2..5
constexpr GLuint colorSlot = 6;
constexpr GLuint normalMatrixSlot = 7;  // three columns: 7..9

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

}  // namespace

GpuMesh::GpuMesh(const ShapeMesh& mesh) : indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);

    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(positionSlot);
    glVertexAttribPointer(positionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(normalSlot);
    glVertexAttribPointer(normalSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, normal)));

    glGenBuffers(1, &indexBuffer_);
    // The vertex array remembers this binding, so the index buffer must stay bound until the
    // vertex array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);

    // No storage yet: the attributes below refer to the buffer by name, so drawInstances can
    // allocate and grow it later without setting them again.
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(modelSlot + column);
        glVertexAttribPointer(modelSlot + column, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                              offset(offsetof(ShapeInstance, model) + column * sizeof(glm::vec4)));
        // A divisor of 1 moves to the next value once per instance instead of once per vertex.
        glVertexAttribDivisor(modelSlot + column, 1);
    }
    glEnableVertexAttribArray(colorSlot);
    glVertexAttribPointer(colorSlot, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                          offset(offsetof(ShapeInstance, color)));
    glVertexAttribDivisor(colorSlot, 1);
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(normalMatrixSlot + column);
        // Columns lie sizeof(glm::vec3), 12 bytes, apart, so the third starts 24 bytes into the
        // matrix.
        glVertexAttribPointer(normalMatrixSlot + column, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                              offset(offsetof(ShapeInstance, normalMatrix) + column * sizeof(glm::vec3)));
        glVertexAttribDivisor(normalMatrixSlot + column, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::drawInstances(const std::vector<ShapeInstance>& instances) {
    if (instances.empty()) return;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(ShapeInstance));
    // The storage only grows. After 25 instances, a call with 8 overwrites the first 8 and leaves
    // the capacity at 25; the old rest is not drawn, since the count passed below is 8.
    if (instances.size() > instanceCapacity_) {
        glBufferData(GL_ARRAY_BUFFER, bytes, instances.data(), GL_STREAM_DRAW);
        instanceCapacity_ = instances.size();
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

}  // namespace hp
