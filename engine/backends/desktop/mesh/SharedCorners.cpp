#include "engine/backends/desktop/mesh/SharedCorners.h"

#include <array>
#include <bit>
#include <unordered_map>

namespace engine {
namespace {

// A corner's bits: positions built by the same arithmetic meet exactly.
struct PositionKey {
    std::array<uint32_t, 3> bits;
    bool operator==(const PositionKey&) const = default;
};

// A corner's bits with the face it finishes: position, normal, paint, tint and sunlight.
struct CornerKey {
    std::array<uint32_t, 11> bits;
    bool operator==(const CornerKey&) const = default;
};

template <size_t N>
struct BitsHash {
    size_t operator()(const std::array<uint32_t, N>& bits) const {
        size_t hash = 1469598103934665603ull;
        for (const uint32_t word : bits) hash = (hash ^ word) * 1099511628211ull;
        return hash;
    }
};
struct PositionHash {
    size_t operator()(const PositionKey& key) const { return BitsHash<3>{}(key.bits); }
};
struct CornerHash {
    size_t operator()(const CornerKey& key) const { return BitsHash<11>{}(key.bits); }
};

PositionKey PositionOf(glm::vec3 position) {
    return {{std::bit_cast<uint32_t>(position.x), std::bit_cast<uint32_t>(position.y),
             std::bit_cast<uint32_t>(position.z)}};
}

CornerKey CornerOf(const MeshVertex& v) {
    const std::array<float, 11> values{v.position.x, v.position.y, v.position.z, v.normal.x,
                                       v.normal.y,   v.normal.z,   v.color.r,    v.color.g,
                                       v.color.b,    v.tint,       v.sunlight};
    CornerKey key;
    for (size_t i = 0; i < values.size(); ++i) key.bits[i] = std::bit_cast<uint32_t>(values[i]);
    return key;
}

class Sharer {
public:
    explicit Sharer(SharedCorners& out) : out_(out) {}

    void Add(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
        // The face as it is drawn: its last corner's normal and paint.
        const std::array<glm::vec3, 3> corners{a.position, b.position, c.position};
        MeshVertex face = c;
        // A rotation that ends on a corner already carrying this face's look shares it.
        int last = 2;
        for (int k : {2, 0, 1}) {
            face.position = corners[static_cast<size_t>(k)];
            if (finishing_.contains(CornerOf(face))) {
                last = k;
                break;
            }
        }
        for (int step = 1; step <= 2; ++step) {
            face.position = corners[static_cast<size_t>((last + step) % 3)];
            out_.indices.push_back(AnyAt(face));
        }
        face.position = corners[static_cast<size_t>(last)];
        out_.indices.push_back(Finishing(face));
    }

private:
    // A corner at `corner`'s position, whatever face it finishes; `corner` itself when there is none.
    uint32_t AnyAt(const MeshVertex& corner) {
        if (const auto found = anywhere_.find(PositionOf(corner.position)); found != anywhere_.end())
            return found->second;
        return Make(corner);
    }
    // A corner with `corner`'s position, normal and paint.
    uint32_t Finishing(const MeshVertex& corner) {
        if (const auto found = finishing_.find(CornerOf(corner)); found != finishing_.end())
            return found->second;
        return Make(corner);
    }
    uint32_t Make(const MeshVertex& corner) {
        const auto index = static_cast<uint32_t>(out_.vertices.size());
        out_.vertices.push_back(corner);
        anywhere_.emplace(PositionOf(corner.position), index);
        finishing_.emplace(CornerOf(corner), index);
        return index;
    }

    SharedCorners& out_;
    std::unordered_map<PositionKey, uint32_t, PositionHash> anywhere_;
    std::unordered_map<CornerKey, uint32_t, CornerHash> finishing_;
};

}  // namespace

SharedCorners SharedCorners::From(const MeshData& triangles) {
    SharedCorners shared;
    shared.indices.reserve(triangles.vertices.size());
    Sharer sharer(shared);
    for (size_t t = 0; t + 2 < triangles.vertices.size(); t += 3)
        sharer.Add(triangles.vertices[t], triangles.vertices[t + 1], triangles.vertices[t + 2]);
    return shared;
}

}  // namespace engine
