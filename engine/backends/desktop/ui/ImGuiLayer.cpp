/*
 * Bakes the UI fonts into an atlas, ties ImGui to an SDL window and its OpenGL context, and
 * brackets each frame. The result of BuildFonts is moved into Init, which must succeed before
 * BeginFrame and EndFrame are called in pairs. Three flags record how far Init got, and the
 * destructor reads them to undo just those steps.
 */
#include "engine/backends/desktop/ui/ImGuiLayer.h"

#include "engine/backends/desktop/ui/FontLocator.h"
#include "engine/core/Log.h"

#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

namespace engine {

ImGuiLayer::~ImGuiLayer() {
    // Undone in the reverse of Init's order, because both backends keep their state in the ImGui
    // context.
    if (renderer_) ImGui_ImplOpenGL3_Shutdown();
    if (platform_) ImGui_ImplSDL2_Shutdown();
    if (context_) ImGui::DestroyContext();
}

ImGuiLayer::Fonts ImGuiLayer::BuildFonts() {
    Fonts fonts;
    fonts.atlas = std::make_unique<ImFontAtlas>();
    if (const auto path = FontLocator::Find()) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        fonts.found = true;
        // One size that fails to load clears `found` for good, and the whole atlas is then
        // replaced by the default font.
        for (const float size : kSizes)
            fonts.found &= fonts.atlas->AddFontFromFileTTF(path->string().c_str(), size, &config) != nullptr;
    }
    if (!fonts.found) {
        fonts.atlas->Clear();
        fonts.atlas->AddFontDefault();
    }
    // Rasterised now, on this thread, rather than when the first frame asks for the texture.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    fonts.atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    return fonts;
}

bool ImGuiLayer::Init(SDL_Window* window, SDL_GLContext glContext, Fonts fonts) {
    IMGUI_CHECKVERSION();
    atlas_ = std::move(fonts.atlas);
    ImGui::CreateContext(atlas_.get());
    context_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;

    if (fonts.found) {
        // Index i matches kSizes[i] because BuildFonts added the sizes to an empty atlas in that
        // order.
        for (size_t i = 0; i < kSizes.size(); ++i) fonts_[i] = atlas_->Fonts[static_cast<int>(i)];
    } else {
        log_.Warning(
            "No TrueType font found for the UI; install fonts-dejavu-core for readable text. Using the "
            "built-in font.");
        fonts_.fill(atlas_->Fonts[0]);
    }

    platform_ = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    // The renderer is tried only after the platform part started, so a false renderer_ covers both
    // failures.
    renderer_ = platform_ && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!renderer_) log_.Error("The UI renderer could not start; the window shows no UI.");
    return renderer_;
}

ImDrawList& ImGuiLayer::BeginFrame() {
    // The backends go first, as the SDL one writes the window size, time and input that
    // ImGui::NewFrame reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    return *ImGui::GetBackgroundDrawList();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImFont* ImGuiLayer::FontFor(float pixels) const {
    for (size_t i = 0; i < kSizes.size(); ++i) {
        // The factor accepts slight enlarging: 26 pixels asks for 23.4 and takes the 24 font,
        // while 27 asks for 24.3 and takes the 48 one.
        if (kSizes[i] >= pixels * 0.9f) return fonts_[i];
    }
    return fonts_.back();
}

}  // namespace engine
