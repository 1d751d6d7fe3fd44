// The gesture processor and its component, driven by replayed touches: the
// callbacks of the processor itself and what GestureProcessorMono delivers
// to its listeners, as one trace per case.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/pointer/input.h"
#include "input/gesture_processor_mono.h"
#include "input_fixture.h"

namespace {

using engine::Vector2;
using input_test::Pos;
using input_test::PosDis;

// Keeps two traces of the same touches: m_raw from the processor and m_delivered from the
// component, so a case can show what the component holds back. In the entries S and D stand for
// one and two fingers, and B, M and E for begin, move and end.
class GestureTest : public input_test::InputTest {
 protected:
  GestureTest() {
    m_object = engine::SceneObject::Create("Gestures");
    m_mono = m_object->AddComponent<GestureProcessorMono>();
    Trace(m_mono->gestureProcessor(), m_raw);
    // The component keeps one listener of each kind. A test that adds its own replaces the one set
    // here, and that gesture no longer shows in m_delivered.
    m_mono->AddSingleTouchBeginListener([this](Vector2 p) { m_delivered += " SB" + Pos(p); });
    m_mono->AddSingleMovingListener([this](Vector2 p) { m_delivered += " SM" + Pos(p); });
    m_mono->AddSingleTouchEndListener([this](Vector2 p) { m_delivered += " SE" + Pos(p); });
    m_mono->AddDoubleTouchBeginListener([this](Vector2 p, float d) { m_delivered += " DB" + PosDis(p, d); });
    m_mono->AddDoubleMovingListener([this](Vector2 p, float d) { m_delivered += " DM" + PosDis(p, d); });
    m_mono->AddDoubleTouchEndListener([this](Vector2 p, float d) { m_delivered += " DE" + PosDis(p, d); });
  }

  // Notes the processor's own callbacks (before the component's filter).
  static void Trace(GestureProcessor& p, std::string& out) {
    p.onSingleTouchBegin.Add([&out](Vector2 v) { out += " SB" + Pos(v); });
    p.onSingleMoving.Add([&out](Vector2 v) { out += " SM" + Pos(v); });
    p.onSingleTouchEnd.Add([&out](Vector2 v) { out += " SE" + Pos(v); });
    p.onDoubleTouchBegin.Add([&out](Vector2 v, float d) { out += " DB" + PosDis(v, d); });
    p.onDoubleMoving.Add([&out](Vector2 v, float d) { out += " DM" + PosDis(v, d); });
    p.onDoubleTouchEnd.Add([&out](Vector2 v, float d) { out += " DE" + PosDis(v, d); });
  }

  engine::Ref<engine::SceneObject> m_object;
  engine::Ref<GestureProcessorMono> m_mono;
  std::string m_raw;
  std::string m_delivered;
};

struct GestureCase {
  const char* name;
  // One JSON object per line. Frame numbers may skip, and a touch without x and y stays where it
  // was: a finger moved to (650,120) and then ended gives SE(650,120).
  const char* replay;
  // The processor's callbacks, then what the component delivers.
  const char* raw;
  // A pair is reported by its midpoint and its gap in viewport units: fingers at x 400 and 600
  // give DB(500,1000) 0.200. When one finger leaves, DE gives the position of the other with a gap
  // of 0, and that finger goes on with SM without a new SB. Its SE is delivered only if an SB was
  // delivered before, as in SecondFingerJoinsAndLeaves.
  const char* delivered;
};

// The screen is 1000x2000: a horizontal gap of 200 pixels is 0.2 viewport
// units, a vertical gap of 400 pixels too.
const GestureCase kGestureCases[] = {
    {"OneFingerBeginsMovesRestsAndLifts",
     R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 600, "y": 100}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Moved", "x": 650, "y": 120}]}
{"frame": 4, "touches": [{"id": 0, "phase": "Ended"}]})",
     " SB(600,100) SM(650,120) SE(650,120)", " SB(600,100) SM(650,120) SE(650,120)"},
    {"CancelledFingerEndsItsGesture",
     R"({"frame": 1, "touches": [{"id": 3, "phase": "Began", "x": 700, "y": 900}]}
{"frame": 2, "touches": [{"id": 3, "phase": "Canceled"}]})",
     " SB(700,900) SE(700,900)", " SB(700,900) SE(700,900)"},
    {"SecondFingerJoinsAndLeaves",
     R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 400, "y": 1000}]}
{"frame": 2, "touches": [{"id": 1, "phase": "Began", "x": 600, "y": 1000}]}
{"frame": 3, "touches": [{"id": 1, "phase": "Moved", "x": 800, "y": 1000}]}
{"frame": 5, "touches": [{"id": 1, "phase": "Ended"}]}
{"frame": 6, "touches": [{"id": 0, "phase": "Moved", "x": 420, "y": 1000}]}
{"frame": 7, "touches": [{"id": 0, "phase": "Ended"}]})",
     " SB(400,1000) DB(500,1000) 0.200 DM(600,1000) 0.400 DE(400,1000) 0.000 SM(420,1000) SE(420,1000)",
     " SB(400,1000) DB(500,1000) 0.200 DM(600,1000) 0.400 DE(400,1000) 0.000 SM(420,1000) SE(420,1000)"},
    {"BothFingersInOneFrameThenTheFirstIsCancelled",
     R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 400, "y": 1000}, {"id": 1, "phase": "Began", "x": 400, "y": 1400}]}
{"frame": 4, "touches": [{"id": 0, "phase": "Moved", "x": 400, "y": 800}]}
{"frame": 5, "touches": [{"id": 0, "phase": "Canceled"}]}
{"frame": 6, "touches": [{"id": 1, "phase": "Ended"}]})",
     " DB(400,1200) 0.200 DM(400,1100) 0.300 DE(400,1400) 0.000 SE(400,1400)",
     // The lone end follows no delivered begin: dropped.
     " DB(400,1200) 0.200 DM(400,1100) 0.300 DE(400,1400) 0.000"},
    {"NothingWhileThreeFingersAreDown",
     R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 100, "y": 1000}, {"id": 1, "phase": "Began", "x": 300, "y": 1000}]}
{"frame": 2, "touches": [{"id": 2, "phase": "Began", "x": 500, "y": 1000}]}
{"frame": 3, "touches": [{"id": 0, "phase": "Moved", "x": 120, "y": 1000}, {"id": 2, "phase": "Moved", "x": 520, "y": 1000}]}
{"frame": 4, "touches": [{"id": 2, "phase": "Ended"}]}
{"frame": 5, "touches": [{"id": 1, "phase": "Moved", "x": 320, "y": 1000}]})",
     " DB(200,1000) 0.200 DM(220,1000) 0.200", " DB(200,1000) 0.200 DM(220,1000) 0.200"},
    {"GestureStartedOverTheUiIsBlockedUntilEveryFingerLifts",
     R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 100, "y": 100}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Moved", "x": 600, "y": 1000}, {"id": 1, "phase": "Began", "x": 800, "y": 1000}]}
{"frame": 3, "touches": [{"id": 1, "phase": "Ended"}]}
{"frame": 4, "touches": [{"id": 0, "phase": "Ended"}]}
{"frame": 5, "touches": [{"id": 0, "phase": "Began", "x": 600, "y": 1000}]})",
     // The frame that frees the processor is processed: its end fires, and
     // the component drops it.
     " SE(600,1000) SB(600,1000)", " SB(600,1000)"},
    {"GestureStartedBesideTheUiGoesOnOverIt",
     R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 600, "y": 100}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Moved", "x": 100, "y": 100}]}
{"frame": 3, "touches": [{"id": 0, "phase": "Ended"}]})",
     " SB(600,100) SM(100,100) SE(100,100)", " SB(600,100) SM(100,100) SE(100,100)"},
};

// The second base supplies GetParam(). Each case gets its own fixture, so component and traces
// start new.
class GestureCases : public GestureTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureCases, ReportTheGesturesOfTheReplay) {
  // Of the replays, only the one that starts at (100,100) presses on this button; the others start
  // with x or y above 500. What counts is where the gesture starts: one that begins beside the
  // button may move over it and is still reported.
  Button("Button", {0, 0}, {500, 500});
  Frames(1);  // the button is drawn, so raycasts find it
  // Eight frames reach past the longest replay, whose last touch is in frame 7.
  Replay(GetParam().replay, 8);
  EXPECT_EQ(m_raw, GetParam().raw);
  EXPECT_EQ(m_delivered, GetParam().delivered);
  // A block must not outlast its gesture. In the case over the button it holds while a finger is
  // down, ends when the last one lifts in frame 4, and the press of frame 5 counts as a new
  // gesture.
  EXPECT_FALSE(m_mono->gestureProcessor().mIsObstacleTouched);
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replays, GestureCases, ::testing::ValuesIn(kGestureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A tap on the button at (0,0)-(500,500) with the component's obstacle
// settings; the button carries the tag "Pass".
struct ObstacleCase {
  const char* name;
  // Switches the check as a whole: when it is off, the gesture passes whatever the button's tag.
  bool uiObstacle;
  // With an allow tag set, UI carrying that tag lets the gesture through and other UI still blocks
  // it.
  const char* allowTag;
  // With a forbidden tag set the rule turns round: UI carrying that tag blocks, and UI with
  // another tag lets the gesture through. No row sets both tags, so the table does not settle
  // which one would win.
  const char* forbiddenTag;
  bool delivered;
};

const ObstacleCase kObstacleCases[] = {
    {"NoTagsBlock", true, "", "", false},
    {"ObstacleOffLetsThrough", false, "", "", true},
    {"AllowTagOfTheButtonLetsThrough", true, "Pass", "", true},
    {"OtherAllowTagBlocks", true, "Other", "", false},
    {"ForbiddenTagOfTheButtonBlocks", true, "", "Pass", false},
    {"OtherForbiddenTagLetsThrough", true, "", "Other", true},
};

class ObstacleCases : public GestureTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleCases, DecideWhetherAGestureOnAButtonIsDelivered) {
  // Tag and settings are in place before the first frame and the touch, since the decision falls
  // when the gesture begins.
  Button("Button", {0, 0}, {500, 500})->SetTag("Pass");
  m_mono->SetUIObstacle(GetParam().uiObstacle);
  m_mono->SetAllowTag(GetParam().allowTag);
  m_mono->SetForbiddenTag(GetParam().forbiddenTag);
  Frames(1);
  // The finger stays on the button from (100,100) to (120,100), so the whole gesture is either
  // delivered or held back; a partial trace fails in both cases.
  Replay(R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 100, "y": 100}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Moved", "x": 120, "y": 100}]}
{"frame": 3, "touches": [{"id": 0, "phase": "Ended"}]})",
         4);
  EXPECT_EQ(m_delivered, GetParam().delivered ? " SB(100,100) SM(120,100) SE(120,100)" : "");
}

INSTANTIATE_TEST_SUITE_P(Tags, ObstacleCases, ::testing::ValuesIn(kObstacleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GestureTest, ListenersAreReplacedHooksFollowTheGesturesAndDisabledReportsNothing) {
  std::string trace;
  m_mono->AddSingleTouchBeginListener([&](Vector2) { trace += " first"; });
  // Takes the place of the listener one line above, so " first" must not show up in the trace.
  m_mono->AddSingleTouchBeginListener([&](Vector2) { trace += " begin"; });
  m_mono->AddUpdateListener([&] { trace += " update"; });
  m_mono->AddLateUpdateListener([&] { trace += " late"; });
  Replay(R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 100, "y": 100}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Ended"}]})",
         1);
  // Only frame 1 of the replay is run, so the trace covers a single frame: the gesture is
  // delivered first, then the update hook, then the late one.
  EXPECT_EQ(trace, " begin update late");

  // A disabled component must stay silent altogether: over the next three frames neither the
  // gesture listener nor the two hooks may write.
  m_mono->SetEnabled(false);
  trace.clear();
  Replay(R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 100, "y": 100}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Ended"}]})",
         3);
  EXPECT_EQ(trace, "");
}

TEST_F(GestureTest, AListenerMayDestroyItsComponent) {
  // The object goes away while its own component is still delivering the gesture, so the component
  // must not rely on its members after a listener returns. The lambda captures the fixture, which
  // stays alive.
  m_mono->AddDoubleTouchBeginListener([this](Vector2, float) { engine::Object::DestroyImmediate(m_object.Raw()); });
  Replay(
      R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 600, "y": 100}, {"id": 1, "phase": "Began", "x": 800, "y": 100}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Moved", "x": 650, "y": 100}]}
{"frame": 3, "touches": [{"id": 0, "phase": "Ended"}, {"id": 1, "phase": "Ended"}]})",
      4);
  EXPECT_FALSE(m_mono.IsAlive());
  // The midpoint of x 600 and 800 is 700, and 200 of 1000 pixels is 0.2. The later move and lifts
  // add nothing, because the component that fed the processor is gone. m_raw belongs to the
  // fixture and can still be read.
  EXPECT_EQ(m_raw, " DB(700,100) 0.200");
}

TEST_F(GestureTest, WrongTouchesWarnOnceAndLeaveNoGestureStuck) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  engine::Input::PressTouch(0, {nan, nan});
  // A frame has to pass before the move, so that the processor meets the finger while its position
  // is still NaN.
  Frames(1);
  engine::Input::MoveTouch(0, {100, 100});
  Frames(2);
  engine::Input::ReleaseTouch(0);
  engine::Input::ReleaseTouch(7);  // never down
  Frames(2);
  // A touch that began without a usable position stays ignored: the later move to (100,100) starts
  // no gesture, and so the lift ends none.
  EXPECT_EQ(m_raw, "");
  EXPECT_EQ(m_log.Count(engine::LogSeverity::Warning, "GestureProcessor: finger 0 has no finite position"), 1u);

  // Pressed twice, and off the screen: reported as it is, and ended.
  engine::Input::PressTouch(1, {-50, 3000});
  // The second press is refused and the first stays in force, which is why the trace has one SB
  // and one SE. The point lies outside the 1000x2000 screen and is passed on without being
  // clamped.
  engine::Input::PressTouch(1, {-50, 3000});
  Frames(1);
  engine::Input::ReleaseTouch(1);
  Frames(2);
  EXPECT_EQ(m_raw, " SB(-50,3000) SE(-50,3000)");
  EXPECT_EQ(m_delivered, " SB(-50,3000) SE(-50,3000)");
  // The feeds that made no sense were refused, each with one warning.
  EXPECT_EQ(m_log.Count(engine::LogSeverity::Warning, "Input: finger 7 is not down"), 1u);
  EXPECT_EQ(m_log.Count(engine::LogSeverity::Warning, "Input: finger 1 is pressed while it is down"), 1u);
  // The total proves that nothing else was logged: one line for the NaN position, one for finger 7
  // and one for the repeated press of finger 1.
  EXPECT_EQ(m_log.Lines().size(), 3u);
}

}  // namespace
