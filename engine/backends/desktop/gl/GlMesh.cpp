/*
 * Keeps a triangle mesh in GL buffers and draws many placed copies of it in one call. The
 * constructor uploads vertices and indices and records the per-vertex layout in a vertex array;
 * DrawInstances adds the per-copy attributes from a buffer the caller owns. Replace and DrawOnly
 * rewrite parts of a changing mesh within the storage allocated at construction, which never
 * grows. All draws go through the index buffer, and vertexCount_ says how much of it is used.
 */
#include "engine/backends/desktop/gl/GlMesh.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/backends/desktop/gl/MeshInstance.h"
#include "engine/backends/desktop/mesh/SharedCorners.h"
#include "engine/core/Assert.h"

#include <numeric>
#include <vector>

namespace engine {
namespace {

constexpr GLuint kFirstInstanceAttribute = 4;
constexpr GLuint kInstanceAttributes = 8;  // four model columns, three normal columns, the colour
// 4 + 8 = 12, the first attribute after the per-copy ones, so sunlight stays a per-vertex value.
constexpr GLuint kSunlightAttribute = kFirstInstanceAttribute + kInstanceAttributes;

}  // namespace

// changingVertices_ stays 0 for a fixed mesh, which makes the checks in Replace and DrawOnly
// refuse any vertices for it.
GlMesh::GlMesh(const MeshData& mesh, Usage usage)
    : vertexCount_(static_cast<int>(mesh.vertices.size())),
      changingVertices_(usage == Usage::Changing ? mesh.vertices.size() : 0) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // kept by the vertex array
    const auto upload = [](GLenum target, const auto& items, GLenum use) {
        glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(items[0])), items.data(), use);
    };
    if (usage == Usage::Changing) {
        // Replaced in place by vertex; at first every vertex is drawn, in order.
        std::vector<uint32_t> all(mesh.vertices.size());
        // The indices 0, 1, 2 and so on, one per vertex; this also sizes the index buffer for the
        // longest list DrawOnly accepts.
        std::iota(all.begin(), all.end(), 0u);
        upload(GL_ARRAY_BUFFER, mesh.vertices, GL_DYNAMIC_DRAW);
        upload(GL_ELEMENT_ARRAY_BUFFER, all, GL_DYNAMIC_DRAW);
    } else {
        // Fewer corners for the vertex shader, every one shared by the faces that meet there.
        const SharedCorners shared = SharedCorners::From(mesh);
        upload(GL_ARRAY_BUFFER, shared.vertices, GL_STATIC_DRAW);
        upload(GL_ELEMENT_ARRAY_BUFFER, shared.indices, GL_STATIC_DRAW);
        // Counts indices, not the shared corners: the draw call needs the length of the triangle
        // list.
        vertexCount_ = static_cast<int>(shared.indices.size());
    }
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
    // A divisor of 1 moves these attributes on once per copy instead of once per vertex. The
    // vertex array remembers it, so DrawInstances only has to set the pointers.
    for (GLuint i = 0; i < kInstanceAttributes; ++i) glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlMesh::Replace(size_t firstVertex, std::span<const MeshVertex> vertices) {
    TB_CHECK(firstVertex + vertices.size() <= changingVertices_,
             "GlMesh::Replace needs a changing mesh the vertices fit in");
    if (vertices.empty()) return;
    // The array buffer binding is not part of the vertex array, so none needs to be bound here.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(firstVertex * sizeof(MeshVertex)),
                    static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data());
}

void GlMesh::DrawOnly(std::span<const uint32_t> vertices) {
    TB_CHECK(vertices.size() <= changingVertices_,
             "GlMesh::DrawOnly needs a changing mesh with room for the indices");
    // Set before the early return, so an empty list leaves a count of 0 and DrawInstances draws
    // nothing.
    vertexCount_ = static_cast<int>(vertices.size());
    if (vertices.empty()) return;
    // Through the vertex array, which holds the index buffer.
    glBindVertexArray(vertexArray_);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size_bytes()),
                    vertices.data());
    glBindVertexArray(0);
}

void GlMesh::DrawInstances(unsigned instances, size_t firstByte, int count) const {
    if (vertexCount_ == 0 || count <= 0) return;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // Without a base instance in OpenGL 3.3, the copies' records are found by pointing the
    // attributes at them for each draw.
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        // Attribute pointers take the buffer bound to GL_ARRAY_BUFFER at this moment, hence the
        // bind above. A record is eight vec4s, 128 bytes: for the third copy firstByte is 256, and
        // its colour (i = 7) is read at 256 + 7 * 16 = 368.
        glVertexAttribPointer(kFirstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(firstByte + i * sizeof(glm::vec4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, vertexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine
