#pragma once

#include "engine/backends/desktop/gl/MeshInstance.h"
#include "engine/backends/desktop/scene/SceneFrame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A mesh to draw and how near to the camera it comes, in metres.
struct DrawEntry {
    const MeshItem* item;
    float distance;
};

// Draw calls of one pass and the instance records they read. Meshes that share a mesh and a
// material are merged into one instanced draw when asked; the records of every batch of the pass
// lie in one list, to be uploaded once.
class DrawBatches {
public:
    struct Batch {
        const MeshItem* look;  // its mesh and material, for every copy
        uint32_t firstInstance;
        uint32_t count;
    };
    struct Range {
        size_t first = 0;
        size_t count = 0;
    };
    enum class Order { NearFirst, FarFirst };

    DrawBatches();

    // Forgets the batches and records of the last pass; their storage is kept.
    void Clear();
    // Turns `entries` (reordered here) into batches after those added since Clear, in `order` of
    // distance. Merged, entries sharing a mesh and a material become one batch, placed where its
    // nearest (or farthest) member falls, its copies in the same order within it; otherwise each
    // entry is a batch of its own.
    Range Add(std::vector<DrawEntry>& entries, Order order, bool merge);

    const Batch& batch(size_t index) const { return batches_[index]; }
    const std::vector<MeshInstance>& instances() const { return instances_; }

    static bool SameDraw(const MeshItem& a, const MeshItem& b);
    static MeshInstance InstanceOf(const MeshItem& item);

private:
    std::vector<Batch> batches_;
    std::vector<MeshInstance> instances_;
    std::vector<uint32_t> batchOfEntry_;
};

}  // namespace engine
