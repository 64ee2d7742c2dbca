#pragma once

#include "engine/backends/desktop/scene/SurfacePainter.h"
#include "engine/backends/desktop/ui/ImGuiLayer.h"
#include "engine/backends/desktop/ui/SpritePainter.h"

#include <future>

namespace engine {

// What the window needs painted before its first frame (the surfaces' pictures, the sprites, the
// font atlas), painted on other threads from the moment this is made, while the window and OpenGL
// open, so that the first frame waits only for what is left of it.
class StartupPictures {
public:
    StartupPictures();
    // Each waits for its pictures and hands them over; once each.
    SurfacePainter::Pictures TakeSurfaces() { return surfaces_.get(); }
    SpritePainter::Pictures TakeSprites() { return sprites_.get(); }
    ImGuiLayer::Fonts TakeFonts() { return fonts_.get(); }

private:
    std::future<SurfacePainter::Pictures> surfaces_;
    std::future<SpritePainter::Pictures> sprites_;
    std::future<ImGuiLayer::Fonts> fonts_;
};

}  // namespace engine
