/*
 * Times the pieces that cutscenes are made of, frame by frame: screen fades, the shutter flash,
 * typed text, the moving camera, the level intro and the cutscene that ties several together. Most
 * objects are built hidden, set up, and then shown, because being shown is what starts them.
 * Listeners record an event name and its frame, and the expected frames follow from delays at 60
 * frames a second. Several tests slow or pause game time to tell effects that run in real time
 * from those that follow the game.
 */
#include "game/level/GameController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/ui/CameraAnimation.h"
#include "game/ui/CutsceneManager.h"
#include "game/ui/DifferentFadingUI.h"
#include "game/ui/FadingUI.h"
#include "game/ui/LevelIntro.h"
#include "game/ui/ShutterFlash.h"
#include "game/ui/TextTypeWriter.h"
#include "game/ui/UIManagerObject.h"

#include "engine/anim/Animator.h"
#include "engine/anim/FadeClip.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameContext.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace trailbus {
namespace {

using ::testing::ElementsAre;

// One frame of the test world in seconds; 60 of them make the one-second delays below.
constexpr double kFrame = 1.0 / 60.0;

// A world with an event log. The two lists grow together, so entry i of events happened at entry i
// of frames. The listeners made by Record point back at this object, so it has to stay where it is
// for as long as they can be raised.
struct Kit {
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    std::vector<std::string> events;

    // Pass shown as false for a component that works when it is shown, so that its settings and
    // listeners can be filled in first.
    engine::GameObject& Object(const char* name, engine::GameObject* parent = nullptr, bool shown = true) {
        engine::GameObject& object = w.world.CreateObject(name, parent);
        object.SetActive(shown);
        return object;
    }
    // Taken from unscaled time so that a slowed or paused game still counts frames. Rounding to
    // the nearest frame absorbs the small error of adding up sixtieths.
    int Now() const { return static_cast<int>(std::lround(w.world.time().unscaledTime() / kFrame)); }
    // Records `name` with the frame it happened in.
    std::function<void()> Record(std::string name) {
        // The name is captured by value, since the parameter is gone by the time the event is
        // raised.
        return [this, name] {
            events.push_back(name);
            frames.push_back(Now());
        };
    }
    // Gives the frames of the recorded events; running frames is done by the method of the same
    // name on w.
    std::vector<int> Frames() const { return frames; }
    std::vector<int> frames;
};

TEST(DifferentFadingUI, DarkensAfterItsDelayHoldsThenClearsWithOneStepPerFrame) {
    Kit k;
    engine::GameObject& fader = k.Object("fader", nullptr, false);
    auto& image = fader.AddComponent<engine::Image>();
    auto& fading = fader.AddComponent<DifferentFadingUI>();
    fading.OnStartFade.AddListener(k.Record("start"));
    fading.OnDuringFade.AddListener(k.Record("dark"));
    fading.OnEndFade.AddListener(k.Record("end"));
    k.w.Frames(1);

    fader.SetActive(true);  // between frames 1 and 2: the step is frame 1's length
    EXPECT_FLOAT_EQ(fading.valueTime, static_cast<float>(kFrame));
    // Shown at frame 1, so a delay of 60 frames puts the start event at frame 61, and the first
    // step of alpha is taken in that same frame.
    k.w.Frames(60);  // one second of start delay
    ASSERT_EQ(k.Frames(), (std::vector<int>{61}));
    EXPECT_FLOAT_EQ(image.color.a, fading.valueTime);
    k.w.Frames(30);
    // One step at the start and 30 more since then make 31 steps of a sixtieth each, about 0.52.
    EXPECT_NEAR(image.color.a, 31.0 * kFrame, 1e-4);

    // Alpha passes 1 after 61 steps; the screen stays dark for half a second, then clears in as many.
    k.w.Frames(200);
    const std::vector<int> at = k.Frames();
    ASSERT_EQ(at.size(), 3u);
    // 61 steps to darken plus half a second, 30 frames, of holding: about 91 frames. The margin of
    // one allows for rounding in the float sum and the delay.
    EXPECT_NEAR(at[1] - at[0], 61 + 30, 1);
    EXPECT_NEAR(at[2] - at[1], 61, 1);
    // An exact comparison: the last step must land on zero and not just below it.
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_TRUE(fader.ActiveSelf()) << "only the end listener hides the fader";
}

TEST(DifferentFadingUI, ShownAgainStartsOverAndTheEndListenerHidesIt) {
    Kit k;
    engine::GameObject& fader = k.Object("fader", nullptr, false);
    fader.AddComponent<engine::Image>();
    auto& fading = fader.AddComponent<DifferentFadingUI>();
    // With both delays gone a whole fade takes about 122 frames, 61 each way.
    fading.fadeStartDelay = 0.0f;
    fading.fadeOutDelay = 0.0f;
    // Unlike adding a listener to OnEndFade directly, as in the test above, this also hides the
    // fader once the fade is done.
    fading.EndListener(k.Record("end"));
    k.w.Frames(1);
    fader.SetActive(true);
    k.w.Frames(40);
    fader.SetActive(false);
    fader.SetActive(true);  // from the start: no end from the first fade
    // The first fade, 40 frames in when it was cut off, would have ended about 82 frames from
    // here. No event within 100 shows that it was dropped, and 130 frames are enough for the new
    // one.
    k.w.Frames(100);
    EXPECT_TRUE(k.events.empty());
    k.w.Frames(30);
    EXPECT_EQ(k.events.size(), 1u);
    EXPECT_FALSE(fader.ActiveSelf());
}

TEST(ShutterFlash, ClearsInRealTimeWhileTheGameRunsSlowAndFlashesAgainWhenShownAgain) {
    Kit k;
    engine::GameObject& shutter = k.Object("shutter", nullptr, false);
    auto& image = shutter.AddComponent<engine::Image>();
    shutter.AddComponent<ShutterFlash>();
    // At this speed 0.175 real seconds are only about 0.026 seconds of game time, so a flash that
    // followed the game would hardly have begun to clear.
    k.w.world.time().SetTimeScale(0.15f);
    shutter.SetActive(true);
    k.w.Seconds(0.175);
    // Half of the starting alpha of 0.9.
    EXPECT_NEAR(image.color.a, 0.45f, 0.04f);
    k.w.Seconds(0.25);
    EXPECT_EQ(image.color.a, 0.0f);
    shutter.SetActive(false);
    shutter.SetActive(true);
    // Read without running a frame: being shown is enough to put the flash back to its full 0.9.
    EXPECT_FLOAT_EQ(image.color.a, 0.9f);
}

TEST(FadingUI, ItsClipRaisesTheMiddleWhenDarkAndTheEndHidesTheFader) {
    Kit k;
    engine::GameObject& fader = k.Object("fadingObj", nullptr, false);
    auto& image = fader.AddComponent<engine::Image>();
    auto& animator = fader.AddComponent<engine::Animator>();
    fader.AddComponent<engine::FadeClip>();
    auto& fading = fader.AddComponent<FadingUI>();
    fading.StartListener(k.Record("start"));
    fading.OnDuringFade.AddListener(k.Record("old middle"));
    fading.DuringListener(k.Record("middle"));  // replaces the listener before it
    fading.EndListener(k.Record("end"));
    k.w.Frames(1);

    fader.SetActive(true);
    // The state is set as the fader is shown, before a frame has run; the clip itself begins one
    // frame later.
    EXPECT_EQ(animator.GetInteger("State"), 1);
    k.w.Frames(15);
    // About half of the 30 frames to dark have passed, so alpha is near 0.5.
    EXPECT_GT(image.color.a, 0.4f);
    EXPECT_LT(image.color.a, 0.6f);
    k.w.Frames(16);
    // The clip starts on the frame after the fader is shown: half a second to dark, 0.3 s dark and
    // half a second back.
    EXPECT_THAT(k.events, ElementsAre("start", "middle"));
    // The start is raised in the call that shows the fader, still in frame 1. The middle comes 31
    // frames later: one until the clip begins and 30 to reach dark.
    EXPECT_EQ(k.Frames(), (std::vector<int>{1, 2 + 30}));
    EXPECT_EQ(image.color.a, 1.0f);
    k.w.Frames(50);
    EXPECT_THAT(k.events, ElementsAre("start", "middle", "end"));
    // Dark from frame 32, held for 18 frames (0.3 seconds) and cleared in 30, which makes frame
    // 80.
    EXPECT_EQ(k.Frames().back(), 32 + 18 + 30);
    // The state has to go back to 0 when the fade ends, so that showing the fader again starts the
    // clip afresh.
    EXPECT_EQ(animator.GetInteger("State"), 0);
    EXPECT_FALSE(fader.ActiveSelf());

    fader.SetActive(true);  // a second fade plays the whole clip again
    const int shownAt = k.Now();
    k.w.Frames(31);
    EXPECT_EQ(k.events.back(), "middle");
    // The same 31 frames as in the first fade, so no part of the clip was skipped.
    EXPECT_EQ(k.Frames().back(), shownAt + 31);
}

TEST(TextTypeWriter, TypesLettersInRealTimeThenRaisesTheEnd) {
    // The last sign of the first text takes more than one byte in UTF-8 but has to appear in one
    // step, since typing goes by letters and not by bytes.
    const struct {
        const char* text;
        std::vector<std::string> typed;
        // A second before typing, three frames for each letter and a second after it: 60 + 9 + 60
        // = 129 for three letters, and 120 for an empty text, which still raises its end.
        int endFrame;
        // How many separate waits there are: one for each letter and the two delays, so 5 and 2.
        int waits;
    } cases[] = {
        {"Go·", {"G", "Go", "Go·"}, 60 + 3 * 3 + 60, 5},
        {"", {}, 60 + 60, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Kit k;
        // With the game paused, the writer can finish only if it waits in real time.
        k.w.world.time().SetTimeScale(engine::Time::kPausedTimeScale);
        engine::GameObject& label = k.Object("label", nullptr, false);
        auto& text = label.AddComponent<engine::Text>();
        text.text = c.text;
        auto& writer = label.AddComponent<TextTypeWriter>();
        writer.objectiveText = text;
        // Three frames a letter, so each step of the text can be seen between two frames.
        writer.typingSpeed = 3.0f * static_cast<float>(kFrame);
        writer.OnTypingEnd.AddListener(k.Record("end"));
        label.SetActive(true);
        std::vector<std::string> typed;
        for (int frame = 0; frame < 200 && k.events.empty(); ++frame) {
            k.w.Frames(1);
            // Skips the cleared label during the start delay and frames without a new letter,
            // leaving one entry for each step.
            if (!text.text.empty() && (typed.empty() || typed.back() != text.text))
                typed.push_back(text.text);
        }
        EXPECT_EQ(typed, c.typed);
        ASSERT_EQ(k.Frames().size(), 1u);
        // Each wait ends on the first frame at or after its real-time deadline.
        EXPECT_GE(k.Frames()[0], c.endFrame);
        // Each wait can run over by up to one frame and the next begins from there, so the end
        // falls between 129 and 134, or between 120 and 122 for the empty text.
        EXPECT_LE(k.Frames()[0], c.endFrame + c.waits);
    }
}

TEST(TextTypeWriter, HiddenHalfwayTypesTheWholeTextAgainWhenShown) {
    Kit k;
    engine::GameObject& label = k.Object("label", nullptr, false);
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Drive on";
    auto& writer = label.AddComponent<TextTypeWriter>();
    writer.objectiveText = text;
    // Typing starts at once, so 10 frames are enough to stop it in the middle of the text.
    writer.startDelay = 0.0f;
    label.SetActive(true);
    k.w.Frames(10);
    EXPECT_EQ(text.text, "Dri");
    // The label now holds just "Dri". The writer has to have kept the whole text from its first
    // showing, or typing again would end at those three letters.
    label.SetActive(false);
    label.SetActive(true);
    k.w.Seconds(1.0);
    EXPECT_EQ(text.text, "Drive on");
}

// A camera under a rig that carries the animation, with four path points on the corners of a
// one-metre square. The last point is the origin, where the camera starts, so a round ends where
// it began. Points and camera share the rig as parent.
struct AnimatedCamera : Kit {
    AnimatedCamera() {
        engine::GameObject& rig = Object("rig");
        camera = &Object("cam", &rig).AddComponent<engine::Camera>();
        animation = &rig.AddComponent<CameraAnimation>();
        for (const glm::vec3 at :
             {glm::vec3(0, 0, 1), glm::vec3(1, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 0, 0)}) {
            engine::GameObject& point = Object("point", &rig);
            point.transform.SetPosition(at);
            animation->positionSettings.MoveToPoints.push_back(point);
        }
        animation->positionSettings.OnReachingWaypoint.AddListener([this] { passes += 'w'; });
        animation->positionSettings.OnReachingEnd.AddListener([this] { passes += 'e'; });
    }
    CameraAnimation* animation = nullptr;
    engine::Camera* camera = nullptr;
    // One letter for each event in the order raised, so the course of a whole path can be compared
    // as a string.
    std::string passes;  // w: a waypoint, e: the end
};

TEST(CameraAnimation, ALoopingPathKeepsCirclingAndReachesTheEndAtEveryPass) {
    AnimatedCamera a;
    a.animation->isMove = true;
    a.animation->positionSettings.isFollowPath = true;
    a.animation->positionSettings.isLoop = true;
    a.animation->positionSettings.Damping = 4.0f;
    // The camera heads for the next point once it is this near, so it may cut a corner by up to 5
    // cm.
    a.animation->positionSettings.distanceToChangePoint = 0.05f;
    // The square from the origin through its four corners and back is 4 m: about a second a round.
    a.w.Seconds(4.5);
    // A round is three waypoints and the end. At about a second a round, 4.5 seconds hold at least
    // four rounds, which are these 16 letters.
    EXPECT_EQ(a.passes.substr(0, 16), "wwwewwwewwwewwwe");
    // The index is that of the point being headed for: after 16 passes it is 0 again, and after 17
    // it is 1.
    EXPECT_EQ(a.animation->positionSettings.pointIndex, a.passes.size() % 4);

    // Turned off in the middle of a round; the camera still finishes that round, and two seconds
    // are more than it needs.
    a.animation->positionSettings.isLoop = false;
    a.w.Seconds(2.0);
    EXPECT_EQ(a.passes.back(), 'e');
    const size_t afterLoop = a.passes.size();
    a.w.Seconds(1.0);
    EXPECT_EQ(a.passes.size(), afterLoop) << "without the loop the last point is reached once";
    // At the last point the camera goes all the way, not just to within the 5 cm that count as
    // reaching it.
    EXPECT_NEAR(glm::distance(a.camera->transform().position(), glm::vec3(0, 0, 0)), 0.0f, 1e-4);
}

TEST(CameraAnimation, TheZoomStopsExactlyAtItsNewFieldOfViewAndRestartsOnDemand) {
    AnimatedCamera a;
    a.animation->isFOV = true;
    a.animation->zoomSettings.LerpTime = 1.0f;
    a.w.Frames(31);
    // Halfway through a one-second zoom from 60 to 30 degrees. The margin is a little more than
    // one frame's step of 0.5 degrees.
    EXPECT_NEAR(a.camera->fieldOfView, 45.0f, 0.6f);
    EXPECT_TRUE(a.animation->DoLerp);
    a.w.Frames(30);
    // Exact on purpose: the zoom must end on its target and not stop a fraction short or past it.
    EXPECT_EQ(a.camera->fieldOfView, 30.0f);
    EXPECT_FALSE(a.animation->DoLerp);
    EXPECT_TRUE(a.animation->Once);
    // The progress is back at 0, so a later restart begins from the start of the zoom.
    EXPECT_EQ(a.animation->t, 0.0f);

    a.camera->fieldOfView = 50.0f;
    a.w.Frames(5);
    EXPECT_EQ(a.camera->fieldOfView, 50.0f) << "a finished zoom leaves the view alone";
    // Restarts the zoom from its own 60 degrees and not from the 50 set by hand: one frame takes
    // off 30 / 60 = 0.5, giving 59.5.
    a.animation->HandleFOVLerp(false);
    a.w.Frames(1);
    EXPECT_NEAR(a.camera->fieldOfView, 59.5f, 0.01f);
    // Passing true stops the running zoom, and the view stays where it was, at 59.5.
    a.animation->HandleFOVLerp(true);
    a.w.Frames(5);
    EXPECT_NEAR(a.camera->fieldOfView, 59.5f, 0.01f);
}

TEST(CameraAnimation, TurnsTowardsItsTargetAndStandsStillWhilePaused) {
    AnimatedCamera a;
    engine::GameObject& target = a.Object("target");
    target.transform.SetPosition({10, 0, 0});
    a.animation->isRotate = true;
    a.animation->rotationSettings.isLookAtTarget = true;
    a.animation->rotationSettings.Target = target;
    a.w.Frames(1);
    // A dot product of 1 between two unit vectors means the camera looks straight along x at the
    // target, already after one frame.
    EXPECT_NEAR(glm::dot(a.camera->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5);

    // Turning is switched off so that the rest looks at movement alone, now towards a single point
    // instead of a path.
    a.animation->isRotate = false;
    a.animation->isMove = true;
    a.animation->positionSettings.MoveToPoint = target;
    a.w.world.time().SetTimeScale(engine::Time::kPausedTimeScale);
    a.w.Seconds(1.0);
    // Movement follows game time, unlike the flash and the typed text, so a paused second leaves
    // the camera in place.
    EXPECT_NEAR(a.camera->transform().position().x, 0.0f, 1e-4);
    a.w.world.time().SetTimeScale(1.0f);
    a.w.Seconds(1.0);
    // At normal speed a second covers two of the ten metres, so the camera is still on its way.
    EXPECT_NEAR(a.camera->transform().position().x, 2.0f, 0.05f);
}

TEST(LevelIntro, ShowsItsShotThenRestoresBothSetsAndRemovesItself) {
    Kit k;
    engine::GameObject& cam = k.Object("introCam");
    engine::GameObject& dummy = k.Object("dummy");
    // Turned a quarter round so that the camera taking over this angle can be told from one left
    // at zero.
    dummy.transform.SetEulerAngles({0, 90, 0});
    engine::GameObject& prop = k.Object("prop", nullptr, false);
    engine::GameObject& bus = k.Object("bus");
    // Hidden until the settings are in, since the intro begins when its host is shown.
    engine::GameObject& host = k.Object("intro", nullptr, false);
    auto& intro = host.AddComponent<LevelIntro>();
    intro.Cam = cam;
    intro.CamDummie = dummy;
    intro.DontRotate = true;
    intro.ToEnable = {prop};
    intro.ToDisable = {bus};
    intro.delay = 2.0f;
    // Counted from the start of the intro, as is the delay above: the bus goes after 0.5 seconds
    // and everything is put back after 2.
    intro.disableThingDelay = 0.5f;
    host.SetActive(true);
    k.w.Frames(1);
    EXPECT_NEAR(cam.transform.eulerAngles().y, 90.0f, 1e-3);
    EXPECT_TRUE(prop.ActiveSelf());
    // Just past the half second after which the bus is hidden; the next step passes the two
    // seconds of the whole shot.
    k.w.Seconds(0.6);
    EXPECT_FALSE(bus.ActiveSelf());
    k.w.Seconds(1.5);
    EXPECT_FALSE(cam.ActiveSelf());
    EXPECT_FALSE(dummy.ActiveSelf());
    // The two sets swap back: what the intro showed is hidden and what it hid is shown.
    EXPECT_FALSE(prop.ActiveSelf());
    EXPECT_TRUE(bus.ActiveSelf());
    // Only the component is gone. The host object is still there to be asked for it.
    EXPECT_EQ(host.GetComponent<LevelIntro>(), nullptr);
}

TEST(CutsceneManager, TakesTheViewWithTheLetterboxFadesAndGivesTheViewBack) {
    Kit k;
    auto& container = k.Object("GameObjectsContainer").AddComponent<GameObjectsContainer>();
    engine::GameObject& main = k.Object("MainCamera");
    // Two views of the same camera: this one is the object that is shown or hidden, the next its
    // camera component, and both are checked after the cutscene.
    container.MainCamera = main;
    container.mainCamera = main.AddComponent<engine::Camera>();
    container.trafficParent = k.Object("trafficParent");
    auto& controller = k.Object("GameController").AddComponent<GameController>();
    // Any recognisable value will do; the cutscene's camera must take it over from the controller.
    controller.cutsceneLayerMask = 0x1Fu;
    engine::GameObject& hud = k.Object("HUD");
    auto& ui = hud.AddComponent<UIManagerObject>();
    ui.cutsceneBar = k.Object("cutsceneBar", &hud, false);
    engine::GameObject& fader = k.Object("fadingObj", &hud, false);
    fader.AddComponent<engine::Image>();
    fader.AddComponent<engine::Animator>();
    fader.AddComponent<engine::FadeClip>();
    fader.AddComponent<FadingUI>();
    ui.fadingObj = fader;
    // The container, controller and HUD need to have started before the cutscene is shown, because
    // it works through them.
    k.w.Frames(1);

    engine::GameObject& scene = k.Object("cutscene", nullptr, false);
    // The shot's camera is a child of the cutscene object, so it comes and goes with it.
    auto& camera = k.Object("shot", &scene).AddComponent<engine::Camera>();
    auto& cutscene = scene.AddComponent<CutsceneManager>();
    cutscene.isFade = true;
    cutscene.delay = 1.0f;
    // Raised through the HUD's fader, so it depends on the fading object and its clip wired above.
    cutscene.DuringFade.AddListener(k.Record("dark"));
    scene.SetActive(true);
    k.w.Frames(1);
    EXPECT_FALSE(main.ActiveSelf());
    EXPECT_FALSE(container.trafficParent->ActiveSelf());
    EXPECT_TRUE(ui.cutsceneBar->ActiveSelf());
    // The far plane and the layer mask are set by the cutscene itself; the camera was added with
    // its defaults.
    EXPECT_EQ(camera.farClipPlane, 180.0f);
    EXPECT_EQ(camera.cullingMask, 0x1Fu);

    k.w.Seconds(1.0);
    EXPECT_TRUE(fader.ActiveSelf());
    // The clip needs half a second to go dark, so 0.55 seconds reach the dark moment but not the
    // end of the fade.
    k.w.Seconds(0.55);
    EXPECT_EQ(k.events.size(), 1u) << "the dark moment of the HUD's fade";

    // Ends the cutscene in the middle of its fade. The main camera, the traffic and the letterbox
    // are checked with no frame in between, so the view has to be given back within the call.
    cutscene.ThisOff();
    EXPECT_TRUE(main.ActiveSelf());
    EXPECT_TRUE(container.mainCamera->enabled());
    EXPECT_TRUE(container.trafficParent->ActiveSelf());
    EXPECT_FALSE(ui.cutsceneBar->ActiveSelf());
}

}  // namespace
}  // namespace trailbus
