#pragma once
#include <vector>

#include "render/gl.h"

namespace hp {

// An RGBA picture on the GPU, filtered linearly and clamped at its edges.
class GpuTexture {
public:
    GpuTexture(int width, int height, const std::vector<unsigned char>& rgba);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    GLuint id() const { return id_; }
    void bind(int unit) const;

private:
    GLuint id_ = 0;
};

}  // namespace hp
