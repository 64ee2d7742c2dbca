/*
 * Uploads a vertex list and draws it in one call, giving the GL buffer new storage for every list
 * that is not empty. Init records the attribute layout in a vertex array once, so Draw has only to
 * bind that array, refill the buffer and draw; Init must run first.
 */
#include "engine/backends/desktop/gl/StreamedTriangles.h"

#include "engine/backends/desktop/gl/GlApi.h"

namespace engine {

StreamedTriangles::~StreamedTriangles() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

void StreamedTriangles::Init(size_t vertexBytes, std::initializer_list<Attribute> attributes) {
    vertexBytes_ = vertexBytes;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    // glVertexAttribPointer stores the buffer bound here in the vertex array, so this bind must
    // precede the loop.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    GLuint index = 0;
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, attribute.components, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(vertexBytes),
                              reinterpret_cast<const void*>(attribute.offset));
        ++index;
    }
    glBindVertexArray(0);
}

void StreamedTriangles::Draw(const void* vertices, size_t count) {
    if (count == 0) return;
    const size_t bytes = count * vertexBytes_;
    glBindVertexArray(vertexArray_);
    // The vertex array does not keep this binding, which both upload calls below use.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Doubling leaves room to grow: a first list of 3000 bytes reserves 6000, so a later one of
    // 5000 keeps that size.
    if (bytes > capacityBytes_) capacityBytes_ = bytes * 2;
    // Fresh storage for every draw, so that a later camera's list never waits for an earlier one's
    // draw to be done with the buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace engine
