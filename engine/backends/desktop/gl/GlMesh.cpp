#include "engine/backends/desktop/gl/GlMesh.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/backends/desktop/gl/MeshInstance.h"

namespace engine {
namespace {

constexpr GLuint kFirstInstanceAttribute = 4;
constexpr GLuint kInstanceAttributes = 8;  // four model columns, three normal columns, the colour
constexpr GLuint kSunlightAttribute = kFirstInstanceAttribute + kInstanceAttributes;

}  // namespace

GlMesh::GlMesh(const MeshData& mesh, Usage usage) : vertexCount_(static_cast<int>(mesh.vertices.size())) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), usage == Usage::Changing ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    const auto attribute = [](GLuint index, GLint components, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 3, offsetof(MeshVertex, color));
    attribute(3, 1, offsetof(MeshVertex, tint));
    attribute(kSunlightAttribute, 1, offsetof(MeshVertex, sunlight));
    for (GLuint i = 0; i < kInstanceAttributes; ++i) glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlMesh::Replace(size_t firstVertex, std::span<const MeshVertex> vertices) {
    if (vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(firstVertex * sizeof(MeshVertex)),
                    static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data());
}

void GlMesh::DrawInstances(unsigned instances, size_t firstByte, int count) const {
    if (vertexCount_ == 0 || count <= 0) return;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // Without a base instance in OpenGL 3.3, the copies' records are found by pointing the
    // attributes at them for each draw.
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        glVertexAttribPointer(kFirstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(firstByte + i * sizeof(glm::vec4)));
    }
    glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount_, count);
}

}  // namespace engine
