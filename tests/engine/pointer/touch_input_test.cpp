/*
 * Feeds touches into Input and checks the phase and position that each finger shows frame by
 * frame. Step runs one frame and turns the current touches into a line of text, so that whole
 * sequences can be compared as strings. Feeding only queues: what is fed between two steps shows
 * in the next one at the earliest. The replay tests parse JSON lines into a TouchReplay, feed it
 * frame by frame, and check the messages for malformed input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/pointer/input.h"
#include "engine/pointer/touch_replay.h"
#include "engine/support/probe.h"

using engine::Input;
using engine::TouchPhase;
using engine::TouchReplay;
using engine::Vector2;

namespace {

class TouchInput : public probe::EngineTest {
 public:
  // "id:Phase@x,y" per touch of the frame just run.
  std::string Step() {
    // The frame has to run first, as the touches read below are the ones it produced. The casts
    // cut off fractions, so a position of 1.9 would print as 1.
    m_engine.RunFrame();
    std::string out;
    for (const engine::Touch& t : Input::Touches()) {
      if (!out.empty()) out += " ";
      out += std::to_string(t.fingerId) + ":" + engine::TouchPhaseName(t.phase) + "@" +
             std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y));
    }
    return out;
  }
};

TEST_F(TouchInput, FedTouchesGoThroughTheirPhasesOneFrameLater) {
  Input::PressTouch(0, {10, 20});
  EXPECT_EQ(Input::TouchCount(), 0) << "nothing before the next frame";
  EXPECT_EQ(Step(), "0:Began@10,20");
  EXPECT_EQ(Step(), "0:Stationary@10,20");
  // Two moves before one frame merge into a single Moved at the last position. The delta runs from
  // the last shown position, 10,20 to 30,25, giving 20,5. The time is two frames of 1/60 s, since
  // the finger last changed in its Began frame and was stationary in between.
  Input::MoveTouch(0, {15, 20});
  Input::MoveTouch(0, {30, 25});
  Input::PressTouch(1, {100, 100});
  EXPECT_EQ(Step(), "0:Moved@30,25 1:Began@100,100");
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 5));
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 2.0f / 60.0f);
  Input::ReleaseTouch(0);
  Input::CancelTouch(1);
  EXPECT_EQ(Step(), "0:Ended@30,25 1:Canceled@100,100");
  // Ended and Canceled last one frame; after that the list is empty and asking for touch 0 throws.
  EXPECT_EQ(Step(), "");
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);

  // A tap shorter than a frame still shows both phases, and the finger can
  // go down again at once.
  Input::PressTouch(4, {1, 1});
  Input::ReleaseTouch(4);
  // Queued behind the release: each phase of one finger takes a frame of its own, so this press
  // shows in the third step.
  Input::PressTouch(4, {2, 2});
  EXPECT_EQ(Step(), "4:Began@1,1");
  EXPECT_EQ(Step(), "4:Ended@1,1");
  EXPECT_EQ(Step(), "4:Began@2,2");
}

TEST_F(TouchInput, NonsenseFeedingIsWarnedAndIgnored) {
  engine::LogCapture log;
  Input::MoveTouch(7, {1, 1});
  Input::ReleaseTouch(8);
  Input::PressTouch(0, {1, 1});
  Step();
  Input::PressTouch(0, {5, 5});
  EXPECT_EQ(Step(), "0:Stationary@1,1");
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "finger 7 is not down; its move is ignored"));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "finger 8 is not down; its release is ignored"));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "finger 0 is pressed while it is down"));
}

TEST_F(TouchInput, WithoutMultiTouchOnlyTheFirstFingerCounts) {
  Input::SetMultiTouchEnabled(false);
  Input::PressTouch(0, {1, 1});
  Input::PressTouch(1, {2, 2});
  EXPECT_EQ(Step(), "0:Began@1,1");
  Input::ReleaseTouch(0);
  // Finger 1 was turned away when it pressed, and it does not take over once finger 0 lifts; its
  // move and release leave no touch behind.
  Input::MoveTouch(1, {3, 3});
  EXPECT_EQ(Step(), "0:Ended@1,1");
  Input::ReleaseTouch(1);
  EXPECT_EQ(Step(), "");
  // The switch belongs to Input, not to this test, so it has to be turned back on for whatever
  // runs next. A failed EXPECT does not leave the body, so this line is still reached.
  Input::SetMultiTouchEnabled(true);
}

TEST_F(TouchInput, ReplayFeedsItsFramesAndStationaryTouchesStayDown) {
  const TouchReplay replayFile = TouchReplay::Parse(
      "{\"frame\": 2, \"touches\": [{\"id\": 0, \"phase\": \"Began\", \"x\": 540, \"y\": 960}]}\n"
      "\n"
      "{\"frame\": 4, \"touches\": [{\"id\": 0, \"phase\": \"Moved\", \"x\": 500, \"y\": 900},"
      " {\"id\": 1, \"phase\": \"Began\", \"x\": 1, \"y\": 2}]}\n"
      "{\"frame\": 5, \"touches\": [{\"id\": 1, \"phase\": \"Stationary\"}]}\n"
      "{\"frame\": 6, \"touches\": [{\"id\": 0, \"phase\": \"Ended\", \"x\": 10, \"y\": 10}, {\"id\": 1, \"phase\": "
      "\"Canceled\"}]}",
      "taps.jsonl");
  TouchReplay replay = replayFile;
  std::vector<std::string> frames;
  for (int f = 1; f <= 7; ++f) {
    // Fed before the step, so that the line for frame 2 shows in the second step. Frame 3 has no
    // line and finger 0 stays down. In frame 6 finger 0 ends at its new point 10,10, while finger
    // 1, canceled without coordinates, keeps 1,2.
    replay.Feed(f);
    frames.push_back(Step());
  }
  EXPECT_EQ(frames,
            (std::vector<std::string>{"", "0:Began@540,960", "0:Stationary@540,960", "0:Moved@500,900 1:Began@1,2",
                                      "0:Stationary@500,900 1:Stationary@1,2", "0:Ended@10,10 1:Canceled@1,2", ""}));
  EXPECT_TRUE(replay.Finished());
}

TEST_F(TouchInput, ReplayErrorsNameTheFileAndLine) {
  const std::string began = "{\"frame\": 1, \"touches\": [{\"id\": 0, \"phase\": \"Began\", \"x\": 1, \"y\": 1}]}\n";
  struct Case {
    std::string text;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"{\"frame\": 1, \"touches\": [}", "r.jsonl:1: bad JSON"},
      {"[1, 2]", "r.jsonl:1: a line must be a JSON object"},
      {"{\"touches\": []}", "r.jsonl:1: has no \"frame\""},
      {"{\"frame\": 1}", "r.jsonl:1: has no \"touches\""},
      {"{\"frame\": \"one\", \"touches\": []}", "r.jsonl:1: \"frame\" must be an integer, got \"one\""},
      {"{\"frame\": 0, \"touches\": []}", "r.jsonl:1: \"frame\" must be 1 or more"},
      {"\n" + began + began, "r.jsonl:3: frame 1 does not come after frame 1"},
      {"{\"frame\": 1, \"touches\": [{\"phase\": \"Began\", \"x\": 1, \"y\": 1}]}", "r.jsonl:1: touch 1 has no \"id\""},
      {"{\"frame\": 1, \"touches\": [{\"id\": 0, \"phase\": \"Pressed\", \"x\": 1, \"y\": 1}]}",
       "r.jsonl:1: touch 1 unknown phase \"Pressed\""},
      {"{\"frame\": 1, \"touches\": [{\"id\": 0, \"phase\": \"Began\", \"x\": 1}]}",
       "r.jsonl:1: touch 1 has \"x\" without \"y\""},
      {"{\"frame\": 1, \"touches\": [{\"id\": 0, \"phase\": \"Began\"}]}",
       "r.jsonl:1: touch 1 (Began) has no \"x\" and \"y\""},
      {"{\"frame\": 1, \"touches\": [{\"id\": 0, \"phase\": \"Moved\", \"x\": 1, \"y\": 1}]}",
       "r.jsonl:1: finger 0 is Moved but is not down"},
      {began + "{\"frame\": 2, \"touches\": [{\"id\": 0, \"phase\": \"Began\", \"x\": 1, \"y\": 1}]}",
       "r.jsonl:2: finger 0 begins while it is down"},
      {"{\"frame\": 1, \"touches\": [{\"id\": 0, \"phase\": \"Began\", \"x\": 1, \"y\": 1}, "
       "{\"id\": 0, \"phase\": \"Ended\"}]}",
       "r.jsonl:1: finger 0 appears twice in frame 1"},
      // Numbers the library or a touch cannot hold.
      {began + "{\"frame\": 2, \"touches\": [{\"id\": 0, \"phase\": \"Moved\", \"x\": 1e400, \"y\": 1}]}",
       "r.jsonl:2: bad JSON: the number 1e400 is out of range"},
      {"{\"frame\": 1, \"touches\": [{\"id\": " + std::string(400, '7') + ", \"phase\": \"Began\"}]}",
       "r.jsonl:1: bad JSON: the number 77777777777777777777... is out of range"},
      {"{\"frame\": 1, \"touches\": [{\"id\": 0, \"phase\": \"Began\", \"x\": 1e300, \"y\": 1}]}",
       "r.jsonl:1: touch 1 \"x\" 1e+300 is out of range"},
      {"{\"frame\": 18446744073709551615, \"touches\": []}",
       "r.jsonl:1: \"frame\" 18446744073709551615 is out of range"},
  };
  for (const Case& c : cases) {
    try {
      TouchReplay::Parse(c.text, "r.jsonl");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const engine::TouchReplayError& e) {
      // With a start of 0, rfind can match only at the beginning, so this checks a prefix and
      // leaves the rest of the message free.
      EXPECT_EQ(std::string(e.what()).rfind(c.want, 0), 0u) << e.what() << "\nwanted: " << c.want;
    }
  }
  EXPECT_THROW(TouchReplay::Load("/nonexistent/replay.jsonl"), engine::TouchReplayError);
  // A folder reads as nothing and would pass for an empty replay.
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  try {
    TouchReplay::Load(folder);
    ADD_FAILURE() << "a folder was taken for a replay";
  } catch (const engine::TouchReplayError& e) {
    EXPECT_EQ(std::string(e.what()), folder.string() + ": is a directory, not a file of touch lines");
  }
}

}  // namespace
