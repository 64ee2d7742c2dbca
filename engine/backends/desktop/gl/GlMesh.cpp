#include "engine/backends/desktop/gl/GlMesh.h"

#include "engine/backends/desktop/gl/GlApi.h"

#include <cstddef>

namespace engine {

GlMesh::GlMesh(const MeshData& mesh) : vertexCount_(static_cast<int>(mesh.vertices.size())) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint index, GLint components, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 3, offsetof(MeshVertex, color));
    attribute(3, 1, offsetof(MeshVertex, tint));
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlMesh::Draw() const {
    if (vertexCount_ == 0) return;
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
}

}  // namespace engine
