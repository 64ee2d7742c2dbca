/*
 * Runs the game's frames in a desktop window. Open builds the parts that need a GL context, and
 * RunFrame then takes one frame through events, world, scene, UI, sound and present, in that
 * order. The state all of this shares sits in Parts: window events set its flags there, and the
 * next steps of the frame read them. Run repeats RunFrame until it reports a quit or the asked
 * number of frames is reached. Each stage is timed as it passes, and the figures stay readable
 * until the next frame overwrites them.
 */
#include "engine/backends/desktop/DesktopLoop.h"

#include "engine/audio/AudioSystem.h"
#include "engine/backends/desktop/PhysicsStepClock.h"
#include "engine/backends/desktop/StartupPictures.h"
#include "engine/backends/desktop/audio/AudioOutput.h"
#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/backends/desktop/input/DesktopInput.h"
#include "engine/backends/desktop/scene/SceneGather.h"
#include "engine/backends/desktop/scene/SceneRenderer.h"
#include "engine/backends/desktop/ui/ImGuiLayer.h"
#include "engine/backends/desktop/ui/SpriteAtlas.h"
#include "engine/backends/desktop/ui/UiPainter.h"
#include "engine/backends/desktop/window/FrameCapture.h"
#include "engine/backends/desktop/window/FramePacer.h"
#include "engine/backends/desktop/window/PngFile.h"
#include "engine/backends/desktop/window/SdlWindow.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/ui/UiHitTest.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kLongestFrameSeconds =
    0.25;  // a stall (a drag of the window, a breakpoint) counts as this much

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Only forms the path, named by local time to the second.
std::filesystem::path ScreenshotPathIn(const std::filesystem::path& dataFolder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "trailbus-%Y%m%d-%H%M%S.png", &local);
    return dataFolder / "screenshots" / name;
}

}  // namespace

// Everything the loop owns. Members are destroyed in reverse order, so the painter goes before the
// sprites and the ImGui layer it was built from, and the window goes after them all.
struct DesktopLoop::Parts {
    Parts(World& w, DesktopOptions o)
        : world(w),
          options(std::move(o)),
          window(w.log()),
          imgui(w.log()),
          renderer(w.log()),
          input(w),
          audio(w.log()),
          gather(w.log()) {}

    void HandleEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void UpdatePause();
    void DrawUi(double now);
    void WriteScreenshot();

    World& world;
    DesktopOptions options;
    // The window first: everything below draws into its GL context and goes before it.
    SdlWindow window;
    ImGuiLayer imgui;
    SceneRenderer renderer;
    std::unique_ptr<SpriteAtlas> sprites;
    std::unique_ptr<UiPainter> painter;
    DesktopInput input;
    AudioOutput audio;
    SceneGather gather;
    SceneFrame frame;
    // Made in Open, not with the other parts, because its constructor hooks into the physics
    // world.
    std::unique_ptr<PhysicsStepClock> physicsClock;
    FramePacer pacer;
    std::vector<AudioVoice> voices;
    FrameTimings timings;
    // A pending request: set by F12 or RequestScreenshot, and emptied when the frame is captured.
    std::optional<std::filesystem::path> screenshot;
    bool screenshotWritten = false;
    bool opened = false;
    bool quit = false;
    bool minimised = false;
    bool focused = true;
    bool pointerInside = true;
    // Starts false to match SDL, which disables the screen saver by default, so the first call is
    // made only when the game lets the screen sleep.
    bool screenSaverAllowed = false;
    int framesRun = 0;
    // The clock's epoch means there is no previous frame to measure from, as at the start and
    // after being minimised.
    Clock::time_point lastFrame{};
    Clock::time_point started = Clock::now();
};

DesktopLoop::DesktopLoop(World& world, DesktopOptions options)
    : parts_(std::make_unique<Parts>(world, std::move(options))) {}

DesktopLoop::~DesktopLoop() = default;

// Builds the parts in the order they depend on each other. Calling it again after success does
// nothing. On an early return the pictures' futures still wait for their threads, as futures from
// std::async do when destroyed.
bool DesktopLoop::Open() {
    Parts& p = *parts_;
    if (p.opened) return true;
    // Painted on other threads while the window opens.
    StartupPictures pictures;
    // The click that gives the window focus also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A fullscreen window stays up when the focus moves to another window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const SdlWindow::Settings settings{
        p.options.title, {p.options.width, p.options.height}, p.options.fullscreen};
    if (!p.window.Open(settings)) return false;
    // The renderer's name is known only once the window has its context, so the automatic choice
    // is made here.
    const bool light = p.options.renderPath == DesktopOptions::RenderPath::Automatic
                           ? RenderProfile::IsSoftwareRasteriser(p.window.rendererName())
                           : p.options.renderPath == DesktopOptions::RenderPath::Light;
    p.world.log().Infof("Drawing with OpenGL on {}{}", p.window.rendererName(),
                        light ? ", on the light path: no shadow map, vehicles cast flat shadows" : "");
    std::string error;
    // Taking the surfaces waits for their painting thread if it is still at work.
    if (!p.renderer.Init(light, p.options.multisamples, pictures.TakeSurfaces(), error)) {
        p.world.log().Errorf("The renderer could not start: {}. The game needs OpenGL 3.3.", error);
        return false;
    }
    if (!p.imgui.Init(p.window.handle(), p.window.context(), pictures.TakeFonts())) return false;
    p.sprites = std::make_unique<SpriteAtlas>(pictures.TakeSprites());
    p.painter = std::make_unique<UiPainter>(p.world.log(), p.imgui, *p.sprites);
    // Sound is no condition for success; RunFrame looks for a mixer each frame and goes on without
    // one.
    p.audio.Open();
    // What the game reads of the machine: its memory picks the graphics class.
    p.world.device().systemMemorySize = SDL_GetSystemRAM();
    p.physicsClock = std::make_unique<PhysicsStepClock>(p.world.physics());
    p.opened = true;
    return true;
}

int DesktopLoop::Run() {
    Parts& p = *parts_;
    if (!Open()) return 1;
    bool screenshotFailed = false;
    for (;;) {
        // Decided before the frame runs, so that the screenshot request is in place when it draws.
        // With frames at 3, this is true once two have run.
        const bool last = p.options.frames > 0 && p.framesRun + 1 >= p.options.frames;
        if (last && p.options.screenshot) RequestScreenshot(*p.options.screenshot);
        // A quit ends the run with status 0, even before the asked number of frames.
        if (!RunFrame()) break;
        if (last) {
            screenshotFailed = p.options.screenshot && !p.screenshotWritten;
            break;
        }
    }
    return screenshotFailed ? 1 : 0;
}

// Plays one frame and records its timings. It returns false when the window was closed or the game
// itself asked to quit, and in both cases nothing is drawn.
bool DesktopLoop::RunFrame() {
    Parts& p = *parts_;
    TB_CHECK(p.opened, "DesktopLoop::RunFrame needs the window: call Open first");
    const Clock::time_point start = Clock::now();
    p.HandleEvents();
    if (p.quit || p.world.device().quitRequested()) return false;
    if (p.minimised) {
        // Waits up to 100 ms for an event instead of spinning. With a null pointer SDL leaves the
        // event in the queue, so the next HandleEvents still gets it.
        SDL_WaitEventTimeout(nullptr, 100);
        // Forgets the last frame, so the time spent minimised does not reach the world as one long
        // step.
        p.lastFrame = {};
        p.pacer.Reset();
        return true;
    }

    // A fixed step is used as it is. Otherwise the step is the time since the last frame, capped:
    // a 2 s stall counts as 0.25 s, and a frame with no predecessor counts as a sixtieth.
    double realDelta = p.options.fixedFrameSeconds;
    if (realDelta <= 0.0) {
        const Clock::time_point now = Clock::now();
        realDelta =
            p.lastFrame == Clock::time_point{}
                ? 1.0 / 60.0
                : std::min(kLongestFrameSeconds, std::chrono::duration<double>(now - p.lastFrame).count());
        p.lastFrame = now;
    }
    const double eventsSeconds = Since(start);

    const Clock::time_point logicStart = Clock::now();
    p.input.BeginFrame();
    p.world.RunFrame(realDelta);
    const double worldSeconds = Since(logicStart);
    // Must follow the world's frame, as it collects and clears the seconds of the physics steps
    // that ran in it.
    p.timings.physics = p.physicsClock->TakeSeconds();
    // The two times come from separate clock readings, so the difference is kept from falling
    // below zero.
    p.timings.logic = std::max(0.0, worldSeconds - p.timings.physics);

    const Clock::time_point renderStart = Clock::now();
    p.gather.Collect(p.world, p.frame);
    p.renderer.Draw(p.frame, p.window.drawableSize(), p.world.time().time());
    p.timings.render = Since(renderStart);

    const Clock::time_point uiStart = Clock::now();
    p.DrawUi(Since(p.started));
    p.timings.ui = Since(uiStart);

    const Clock::time_point presentStart = Clock::now();
    // Read before Present, since the back buffer's contents are undefined after a swap.
    if (p.screenshot) p.WriteScreenshot();
    if (AudioMixer* mixer = p.audio.mixer()) {
        p.world.audio().CollectVoices(p.voices);
        AudioMixer::Listener listener;
        // Without a listener in the scene the mixer gets the default one.
        if (p.frame.hasListener) {
            listener.position = p.frame.listener.position;
            listener.right = p.frame.listener.rotation * glm::vec3(1, 0, 0);
        }
        mixer->Submit(p.voices, listener);
    }
    // SDL is called only when the game's wish changes, not every frame.
    if (const bool allowed = !p.world.device().screenNeverSleeps; allowed != p.screenSaverAllowed) {
        p.screenSaverAllowed = allowed;
        if (allowed) {
            SDL_EnableScreenSaver();
        } else {
            SDL_DisableScreenSaver();
        }
    }
    // A fixed time step switches off both waits, for vertical sync and for the target frame rate.
    const bool paced = p.options.paced && p.options.fixedFrameSeconds <= 0.0;
    p.window.SetSwapInterval(paced && p.world.device().vSyncCount > 0 ? 1 : 0);
    p.window.Present();
    if (paced) p.pacer.Wait(p.world.device().targetFrameRate);
    // The events were handled at the top of the frame but are counted here.
    p.timings.present = Since(presentStart) + eventsSeconds;
    p.timings.total = Since(start);
    if (p.framesRun == 0)
        p.world.log().Infof("The first frame is on the screen, {:.0f} ms after the window began to open",
                            Since(p.started) * 1e3);
    ++p.framesRun;
    return true;
}

// Neither advances the world nor counts towards framesRun. The pending screenshot, if there is
// one, stays pending.
bool DesktopLoop::RunEmptyFrame() {
    Parts& p = *parts_;
    TB_CHECK(p.opened, "DesktopLoop::RunEmptyFrame needs the window: call Open first");
    const Clock::time_point start = Clock::now();
    p.HandleEvents();
    if (p.quit) return false;
    const glm::ivec2 size = p.window.drawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    p.window.SetSwapInterval(0);
    p.window.Present();
    // Clears the figures of the last real frame, so only present and total are filled in.
    p.timings = FrameTimings{};
    p.timings.total = p.timings.present = Since(start);
    return true;
}

// Empties SDL's queue. The breaks leave only the switch, so every event goes on to the input as
// well, including key repeats and the F11 and F12 presses.
void DesktopLoop::Parts::HandleEvents() {
    const UiScreenMap map{glm::vec2(window.size())};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                // Events of other windows must not pause or close this one.
                if (event.window.windowID == window.id()) HandleWindowEvent(event.window);
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat) break;
                if (event.key.keysym.scancode == SDL_SCANCODE_F11) window.ToggleFullscreen();
                if (event.key.keysym.scancode == SDL_SCANCODE_F12)
                    screenshot = ScreenshotPathIn(world.device().persistentDataPath);
                break;
            default:
                break;
        }
        input.Handle(event, map);
    }
}

void DesktopLoop::Parts::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            // Key releases go to another window once the focus is lost, so keys held now would
            // otherwise stay down.
            input.ReleaseAll();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            break;
        case SDL_WINDOWEVENT_ENTER:
            pointerInside = true;
            // The pointer has no bearing on the pause, so these two cases return before
            // UpdatePause.
            return;
        case SDL_WINDOWEVENT_LEAVE:
            pointerInside = false;
            return;
        default:
            return;
    }
    UpdatePause();
}

// The world runs only while the window is both focused and not minimised. Comparing with the
// world's own state sends one notice per change: a minimise that also loses the focus pauses once.
void DesktopLoop::Parts::UpdatePause() {
    const bool paused = minimised || !focused;
    if (paused != world.applicationPaused()) world.SetApplicationPaused(paused);
}

void DesktopLoop::Parts::DrawUi(double now) {
    ImDrawList& list = imgui.BeginFrame();
    const UiScreenMap map{glm::vec2(window.size())};
    // With the pointer outside the window no button is hovered, though the input still holds its
    // last position.
    const Button* hovered =
        pointerInside ? UiHitTest::TopmostButton(world, world.input().pointerPosition()) : nullptr;
    painter->Paint(world, list, map, hovered, now);
    imgui.EndFrame();
}

void DesktopLoop::Parts::WriteScreenshot() {
    // The request is cleared before writing, so a failed write is logged once and not tried again
    // each frame.
    const std::filesystem::path file = *screenshot;
    screenshot.reset();
    std::string error;
    screenshotWritten = PngFile::Write(file, FrameCapture::Read(window.drawableSize()), error);
    if (screenshotWritten) {
        world.log().Infof("Screenshot written to {}", file.string());
    } else {
        world.log().Errorf(
            "The screenshot could not be written to {}: {}. Check that the folder can be written and the "
            "disk has room.",
            file.string(), error);
    }
}

// Also clears the last outcome, so lastScreenshotWritten stays false until this request has been
// carried out.
void DesktopLoop::RequestScreenshot(std::filesystem::path file) {
    parts_->screenshot = std::move(file);
    parts_->screenshotWritten = false;
}

bool DesktopLoop::lastScreenshotWritten() const {
    return parts_->screenshotWritten;
}
const FrameTimings& DesktopLoop::lastFrame() const {
    return parts_->timings;
}
const std::string& DesktopLoop::rendererName() const {
    return parts_->window.rendererName();
}
int DesktopLoop::framesRun() const {
    return parts_->framesRun;
}
glm::ivec2 DesktopLoop::windowSize() const {
    return parts_->window.size();
}
uint32_t DesktopLoop::windowId() const {
    return parts_->window.id();
}

}  // namespace engine
