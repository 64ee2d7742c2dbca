#pragma once

#include <SDL.h>
#include <imgui.h>

#include <array>
#include <memory>

namespace engine {

class Log;

// Dear ImGui set up for drawing the game's UI on top of the scene: its SDL2 and OpenGL3 platform
// parts, the game font at a few sizes, no settings file and no cursor changes. Only its draw lists
// are used; the engine's widgets are not ImGui windows.
class ImGuiLayer {
public:
    // The game font at every size the UI uses, rasterised into an atlas; ImGui's built-in font when
    // no TrueType font is installed (`found` false). Needs no ImGui context, so it runs on any thread.
    struct Fonts {
        std::unique_ptr<ImFontAtlas> atlas;
        bool found = false;
    };
    static Fonts BuildFonts();

    explicit ImGuiLayer(Log& log) : log_(log) {}
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool Init(SDL_Window* window, SDL_GLContext context, Fonts fonts);
    // Starts a frame; the returned list is drawn behind any ImGui window.
    ImDrawList& BeginFrame();
    void EndFrame();

    // The loaded size nearest above `pixels` (the largest when none is), to draw text crisp.
    ImFont* FontFor(float pixels) const;

private:
    static constexpr std::array<float, 3> kSizes{24.0f, 48.0f, 96.0f};

    Log& log_;
    std::unique_ptr<ImFontAtlas> atlas_;  // outlives the context that shares it
    std::array<ImFont*, kSizes.size()> fonts_{};
    bool context_ = false;
    bool platform_ = false;
    bool renderer_ = false;
};

}  // namespace engine
