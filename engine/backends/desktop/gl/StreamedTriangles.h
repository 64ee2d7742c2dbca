#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// A triangle list made again on the processor for every draw (billboards, ribbons) and drawn in one
// call from a GL buffer of its own. The buffer grows to the largest list and is then reused. Needs a
// current GL context for its whole life.
class StreamedTriangles {
public:
    // A float attribute of the vertex: `components` floats `offset` bytes into it.
    struct Attribute {
        int components;
        size_t offset;
    };

    StreamedTriangles() = default;
    ~StreamedTriangles();
    StreamedTriangles(const StreamedTriangles&) = delete;
    StreamedTriangles& operator=(const StreamedTriangles&) = delete;

    // Makes the buffer for vertices of `vertexBytes`, their attributes numbered from 0 in order.
    void Init(size_t vertexBytes, std::initializer_list<Attribute> attributes);
    // Uploads `vertices` and draws them as triangles with the program and state in use.
    template <typename Vertex>
    void Draw(const std::vector<Vertex>& vertices) {
        Draw(vertices.data(), vertices.size());
    }

private:
    void Draw(const void* vertices, size_t count);

    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
    size_t vertexBytes_ = 0;
    size_t capacityBytes_ = 0;
};

}  // namespace engine
