/*
 * Owns SDL's video start-up, the window and its GL context, from Open to the destructor. Open
 * acquires them in that order and may stop partway, leaving what it got for the destructor to
 * release. The other calls expect Open to have succeeded.
 */
#include "engine/backends/desktop/window/SdlWindow.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/core/Log.h"

namespace engine {

SdlWindow::~SdlWindow() {
    // Released in reverse order of creation, each behind its own check because Open may have
    // failed midway.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    // Once nothing of SDL is in use, its own helpers (the session bus connection) go too.
    if (video_ && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlWindow::Open(const Settings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        log_.Errorf(
            "The game window cannot open: {}. Start the game from a desktop session, or under xvfb-run.",
            SDL_GetError());
        return false;
    }
    // Set only after the start-up succeeded, so the destructor quits just the subsystems this
    // object started.
    video_ = true;
    // These attributes must be set before the window is created, because SDL picks its pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.size.x, settings.size.y, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    // Covers both failures, since without a window the context stays null.
    if (!context_) {
        log_.Errorf("The game window cannot open: {}. The game needs OpenGL 3.3 (Mesa's llvmpipe will do).",
                    SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    fullscreen_ = settings.fullscreen;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which a std::string cannot be built from.
    rendererName_ = name ? name : "";
    return true;
}

glm::ivec2 SdlWindow::size() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void SdlWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::SetSwapInterval(int interval) {
    // The member starts at -2, so a first request for 0 or 1 gets through. It remembers the
    // interval asked for, not the one the driver accepted.
    if (interval == swapInterval_) return;
    swapInterval_ = interval;
    // Adaptive sync first when asked to wait, so a late frame is not held back a whole refresh.
    if (interval > 0 && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(interval);
}

}  // namespace engine
