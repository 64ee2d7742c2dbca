#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>

#include <string>

namespace engine {

class Log;

// The game's window with an OpenGL 3.3 core context (depth and stencil, no multisampling: the
// renderer multisamples a picture of its own where it is worth it), resizable, with a fullscreen
// toggle.
class SdlWindow {
public:
    struct Settings {
        std::string title;
        glm::ivec2 size{1280, 720};
        bool fullscreen = false;
    };

    explicit SdlWindow(Log& log) : log_(log) {}
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL's video and opens the window; false after logging why (no display, no GL 3.3).
    bool Open(const Settings& settings);
    // The OpenGL renderer's name as the driver reports it.
    const std::string& rendererName() const { return rendererName_; }

    SDL_Window* handle() const { return window_; }
    SDL_GLContext context() const { return context_; }
    uint32_t id() const { return SDL_GetWindowID(window_); }
    glm::ivec2 size() const;          // in window coordinates, as mouse events report them
    glm::ivec2 drawableSize() const;  // in framebuffer pixels

    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // 1 waits for the display's vertical sync; 0 presents at once.
    void SetSwapInterval(int interval);
    void Present() { SDL_GL_SwapWindow(window_); }

private:
    Log& log_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string rendererName_;
    bool video_ = false;
    bool fullscreen_ = false;
    int swapInterval_ = -2;
};

}  // namespace engine
