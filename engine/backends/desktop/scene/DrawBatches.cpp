#include "engine/backends/desktop/scene/DrawBatches.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>

namespace engine {
namespace {

// Enough for a busy level's pass, so that drawing it allocates nothing.
constexpr size_t kReservedDraws = 1024;

}  // namespace

DrawBatches::DrawBatches() {
    batches_.reserve(kReservedDraws);
    instances_.reserve(kReservedDraws);
    batchOfEntry_.reserve(kReservedDraws);
}

void DrawBatches::Clear() {
    batches_.clear();
    instances_.clear();
}

bool DrawBatches::SameDraw(const MeshItem& a, const MeshItem& b) {
    // A moved picture is set per draw, so only copies moved alike share one.
    return a.shape == b.shape && a.material == b.material && a.heightfield == b.heightfield &&
           a.surface == b.surface && a.textureOffset == b.textureOffset;
}

MeshInstance DrawBatches::InstanceOf(const MeshItem& item) {
    MeshInstance instance;
    instance.model = item.model;
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
    for (int i = 0; i < 3; ++i) instance.normalColumns[i] = glm::vec4(normal[i], item.metresPerUnit[i]);
    instance.color = item.color;
    return instance;
}

DrawBatches::Range DrawBatches::Add(std::vector<DrawEntry>& entries, Order order, bool merge) {
    const Range range{batches_.size(), 0};
    if (order == Order::NearFirst) {
        std::sort(entries.begin(), entries.end(),
                  [](const DrawEntry& a, const DrawEntry& b) { return a.distance < b.distance; });
    } else {
        std::sort(entries.begin(), entries.end(),
                  [](const DrawEntry& a, const DrawEntry& b) { return a.distance > b.distance; });
    }
    // A batch is made where its first member comes; a pass has a few dozen, so a search will do.
    batchOfEntry_.clear();
    for (const DrawEntry& entry : entries) {
        size_t found = batches_.size();
        if (merge) {
            for (size_t b = range.first; b < batches_.size(); ++b) {
                if (SameDraw(*batches_[b].look, *entry.item)) {
                    found = b;
                    break;
                }
            }
        }
        if (found == batches_.size()) batches_.push_back({entry.item, 0, 0});
        ++batches_[found].count;
        batchOfEntry_.push_back(static_cast<uint32_t>(found));
    }
    // Each batch's copies lie together, in the order their entries came.
    uint32_t next = static_cast<uint32_t>(instances_.size());
    for (size_t b = range.first; b < batches_.size(); ++b) {
        batches_[b].firstInstance = next;
        next += batches_[b].count;
        batches_[b].count = 0;
    }
    instances_.resize(next);
    for (size_t e = 0; e < entries.size(); ++e) {
        Batch& batch = batches_[batchOfEntry_[e]];
        instances_[batch.firstInstance + batch.count++] = InstanceOf(*entries[e].item);
    }
    return {range.first, batches_.size() - range.first};
}

}  // namespace engine
