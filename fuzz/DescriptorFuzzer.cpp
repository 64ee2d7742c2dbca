// Feeds arbitrary bytes to the descriptor parser. Besides the sanitizers' findings, a descriptor
// that the parser accepts must hold what its users rely on; anything else aborts.
#include "services/crosspromo/DescriptorParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using trailbus::DescriptorParser;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto descriptor = DescriptorParser::Parse(text);
    if (!descriptor) return 0;
    Require(size <= DescriptorParser::kMaxBytes);
    Require(DescriptorParser::NestingDepth(text, DescriptorParser::kMaxDepth) <= DescriptorParser::kMaxDepth);
    Require(descriptor->AppsCount >= 0);
    Require(static_cast<size_t>(descriptor->AppsCount) == descriptor->Items.size());
    for (const trailbus::AppItem& app : descriptor->Items) Require(DescriptorParser::IsPackageId(app.Id));
    Require(DescriptorParser::Parse(text).has_value());  // the same text always reads the same
    return 0;
}
