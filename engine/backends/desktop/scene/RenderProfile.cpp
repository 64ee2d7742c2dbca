#include "engine/backends/desktop/scene/RenderProfile.h"

namespace engine {
namespace {

constexpr int kGraphicsCardMultisamples = 4;
// A software rasteriser stretching a smaller scene onto the window spends about what the pixels left
// out would have cost, so the scene is drawn at the window's size; only the low setting trades
// sharpness for a smaller picture.
constexpr float kSoftwareLowScale = 0.6f;

}  // namespace

RenderProfile RenderProfile::For(int qualityLevel, bool softwareRasteriser, int multisamples) {
    const bool medium = qualityLevel >= kMediumQuality;
    RenderProfile profile;
    profile.shadows = medium && !softwareRasteriser ? ShadowTechnique::Map : ShadowTechnique::Projected;
    if (softwareRasteriser && !medium) profile.sceneScale = kSoftwareLowScale;
    profile.multisamples =
        multisamples >= 0 ? multisamples : (medium && !softwareRasteriser ? kGraphicsCardMultisamples : 0);
    if (profile.multisamples > 0) profile.sceneScale = 1.0f;
    return profile;
}

bool RenderProfile::IsSoftwareRasteriser(std::string_view rendererName) {
    for (std::string_view mark : {"llvmpipe", "softpipe", "swrast", "Software", "software"}) {
        if (rendererName.find(mark) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace engine
