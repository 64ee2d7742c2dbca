/*
 * Starts three painting jobs, each on its own thread, and keeps the futures that will deliver
 * their results.
 */
#include "engine/backends/desktop/StartupPictures.h"

namespace engine {

StartupPictures::StartupPictures()
    : surfaces_(std::async(std::launch::async, &SurfacePainter::PaintAll)),
      sprites_(std::async(std::launch::async, &SpritePainter::PaintAll)),
      fonts_(std::async(std::launch::async, &ImGuiLayer::BuildFonts)) {}

}  // namespace engine
