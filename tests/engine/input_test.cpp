/*
 * Feeds buttons, keys, pointer, axes and touches into Input between frames and checks what game
 * code reads from it. Since edges and mouse movement last a single frame, most tests read them
 * from a probe component's Update, where each frame adds one string to a list. Setting happens
 * outside the frame, the probe reads inside it, and the list is compared at the end. Axis limits
 * and key names do not depend on frames and are read directly.
 */
#include "engine/input/Input.h"

#include "support/TestWorld.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Writes what game code would read in each Update, so edges are checked where they are used.
struct InputProbe : Component {
    std::function<std::string()> read;
    std::vector<std::string> seen;
    void Update() override { seen.push_back(read()); }
};

struct InputTest : ::testing::Test {
    TestWorld w;
    Input& input = w.world.input();

    // `read` has to be set before the first frame, because Update calls it and an empty function
    // would throw. That frame wakes the probe, and its reading is cleared so that a test sees only
    // the frames it runs itself.
    InputProbe& Probe(std::function<std::string()> read) {
        InputProbe& probe = w.world.CreateObject("Probe").AddComponent<InputProbe>();
        probe.read = std::move(read);
        w.Frames(1);
        probe.seen.clear();
        return probe;
    }
};

// "held, down, up" as three letters, '-' where false.
std::string Flags(bool held, bool down, bool up) {
    return std::string{held ? 'H' : '-', down ? 'D' : '-', up ? 'U' : '-'};
}

// Lets one test body cover buttons, keys and the pointer alike: `set` presses or releases, and
// `read` reports the three states through Flags.
struct EdgeSource {
    const char* what;
    std::function<void(Input&, bool)> set;
    std::function<std::string(const Input&)> read;
};

std::vector<EdgeSource> EdgeSources() {
    return {
        {"virtual button", [](Input& in, bool down) { in.SetButton(kButtonCameraChange, down); },
         [](const Input& in) {
             return Flags(in.GetButton(kButtonCameraChange), in.GetButtonDown(kButtonCameraChange),
                          in.GetButtonUp(kButtonCameraChange));
         }},
        {"key", [](Input& in, bool down) { in.SetKey(Key::Escape, down); },
         [](const Input& in) {
             return Flags(in.GetKey(Key::Escape), in.GetKeyDown(Key::Escape), in.GetKeyUp(Key::Escape));
         }},
        {"pointer button", [](Input& in, bool down) { in.SetPointerButton(PointerButton::Left, down); },
         [](const Input& in) {
             return Flags(in.GetPointerButton(PointerButton::Left),
                          in.GetPointerButtonDown(PointerButton::Left),
                          in.GetPointerButtonUp(PointerButton::Left));
         }},
    };
}

// The reads of `source` in each Update while `script` drives a fresh world.
std::vector<std::string> Recorded(const EdgeSource& source,
                                  const std::function<void(Input&, TestWorld&)>& script) {
    // Each recording gets a world of its own, so nothing held or released for one source shows up
    // in the next. The list is copied out on return, before the world and the probe in it are
    // destroyed.
    TestWorld w;
    Input& in = w.world.input();
    InputProbe& probe = w.world.CreateObject("Probe").AddComponent<InputProbe>();
    probe.read = [&] { return source.read(in); };
    w.Frames(1);
    probe.seen.clear();
    script(in, w);
    return probe.seen;
}

// One reading per frame: pressed gives "HD-", held gives "H--", reported as pressed again is still
// "H--", released gives "--U", and then nothing. A platform that repeats key-down events while a
// key is held therefore causes no second press.
TEST(InputEdges, DownAndUpLastExactlyOneFrame) {
    for (const EdgeSource& source : EdgeSources()) {
        SCOPED_TRACE(source.what);
        EXPECT_THAT(Recorded(source,
                             [&](Input& in, TestWorld& w) {
                                 source.set(in, true);
                                 w.Frames(2);
                                 source.set(in, true);  // still held: no second edge
                                 w.Frames(1);
                                 source.set(in, false);
                                 w.Frames(2);
                             }),
                    ElementsAre("HD-", "H--", "H--", "--U", "---"));
    }
}

// The key is already up when Update reads it, so "held" is false while both edges are true. Code
// that looks only at the held state would miss such a tap.
TEST(InputEdges, ATapBetweenTwoFramesShowsBothEdgesForOneFrame) {
    for (const EdgeSource& source : EdgeSources()) {
        SCOPED_TRACE(source.what);
        EXPECT_THAT(Recorded(source,
                             [&](Input& in, TestWorld& w) {
                                 source.set(in, true);
                                 source.set(in, false);
                                 w.Frames(2);
                             }),
                    ElementsAre("-DU", "---"));
    }
}

TEST_F(InputTest, AxesClampByKind) {
    struct Case {
        std::string_view axis;
        float set;
        float expected;
    };
    // Steering is limited to -1..1, and a throttle of -0.5 is raised to 0 since a pedal has no
    // negative side. Mouse axes carry distances and pass unlimited. A name that Input does not
    // know is limited as well, 9 to 1.
    const Case cases[] = {
        {kAxisHorizontal, 3.0f, 1.0f}, {kAxisVertical, -7.0f, -1.0f}, {kAxisSteer, -1.5f, -1.0f},
        {kAxisSteer, 0.25f, 0.25f},    {kAxisThrottle, -0.5f, 0.0f},  {kAxisBrake, 2.0f, 1.0f},
        {kAxisHandbrake, 0.5f, 0.5f},  {kAxisMouseX, 12.5f, 12.5f},   {kAxisMouseY, -40.0f, -40.0f},
        {"Custom", 9.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.axis));
        input.SetAxis(c.axis, c.set);
        EXPECT_FLOAT_EQ(input.GetAxis(c.axis), c.expected);
    }
    // An axis that was never set reads as 0 and is no error, so game code can ask without checking
    // first.
    EXPECT_EQ(input.GetAxis("Never set"), 0.0f);
}

TEST_F(InputTest, MouseMovementLastsOneFrameWhileOtherAxesStay) {
    InputProbe& probe = Probe([&] {
        // Turned into whole numbers so that the text is exact: a steering value of -0.5 is written
        // as -5.
        return std::to_string(static_cast<int>(input.GetAxis(kAxisMouseX))) + "," +
               std::to_string(static_cast<int>(input.GetAxis(kAxisSteer) * 10));
    });
    // Mouse movement is a distance per frame and falls back to 0 if no more is reported, whereas
    // steering is a position and stays until it is set anew.
    input.SetAxis(kAxisMouseX, 30.0f);
    input.SetAxis(kAxisSteer, -0.5f);
    w.Frames(2);
    EXPECT_THAT(probe.seen, ElementsAre("30,-5", "0,-5"));
}

std::string Phases(const Input& in) {
    // Indexed by the number of the phase, so the names must stay in the order in which the enum
    // declares them.
    constexpr const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string out;
    for (const Touch& touch : in.touches())
        out += std::to_string(touch.fingerId) + ":" + kNames[static_cast<int>(touch.phase)] + " ";
    return out;
}

// Each Frames call closes one step. A finger not reported again counts as stationary, and so does
// one reported at the same position. Ended and cancelled touches are still listed for one frame,
// so that Update can react to them, and are gone in the next. Ending finger 7, which is not down,
// leaves no trace.
TEST_F(InputTest, TouchesGoThroughTheirPhasesOneFrameAtATime) {
    InputProbe& probe = Probe([&] { return Phases(input); });
    input.SetTouch(1, {100, 100});
    w.Frames(2);
    input.SetTouch(2, {500, 300});
    input.SetTouch(1, {120, 100});
    w.Frames(1);
    input.SetTouch(1, {120, 100});  // reported again without moving
    input.EndTouch(2);
    w.Frames(1);
    input.EndTouch(1, true);
    input.EndTouch(7);  // a finger that is not down
    w.Frames(2);
    EXPECT_THAT(probe.seen, ElementsAre("1:Began ", "1:Stationary ", "1:Moved 2:Began ",
                                        "1:Stationary 2:Ended ", "1:Canceled ", ""));
}

TEST(InputKeyNames, EveryKeyHasAUniqueNameThatLeadsBackToIt) {
    for (size_t i = 0; i < kKeyCount; ++i) {
        // Relies on the keys being numbered from 0 without gaps. Uniqueness needs no check of its
        // own: if two keys had the same name, that name could lead back to only one of them.
        const Key key = static_cast<Key>(i);
        SCOPED_TRACE(std::string(KeyName(key)));
        EXPECT_FALSE(KeyName(key).empty());
        EXPECT_EQ(KeyFromName(KeyName(key)), key);
    }
    EXPECT_EQ(KeyFromName("F11"), Key::F11);
    EXPECT_EQ(KeyFromName("LeftArrow"), Key::LeftArrow);
    // Names must match exactly, and one that does not gives no key at all instead of a default.
    EXPECT_EQ(KeyFromName("space"), std::nullopt);
}

}  // namespace
}  // namespace engine::testing
