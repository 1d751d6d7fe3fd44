#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(LogRecent, KeepsTheNewestLinesOldestFirst) {
  LogCapture capture;  // keeps stderr quiet
  Log::ClearRecent();
  const auto before = Log::LinesWritten();
  for (std::size_t i = 0; i < Log::kRecentLines + 5; ++i) Log::Info("line " + std::to_string(i));
  Log::Error("last");
  EXPECT_EQ(Log::LinesWritten() - before, Log::kRecentLines + 6);

  const auto all = Log::Recent();
  ASSERT_EQ(all.size(), Log::kRecentLines);
  EXPECT_EQ(all.front().text, "line 6");  // the six oldest were dropped
  EXPECT_EQ(all.back().text, "last");
  EXPECT_EQ(all.back().severity, LogSeverity::Error);

  const auto two = Log::Recent(2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].text, "line " + std::to_string(Log::kRecentLines + 4));
  EXPECT_EQ(two[1].text, "last");
}

TEST(LogRecent, NothingIsKeptWhileTheLogIsOff) {
  LogCapture capture;
  Log::ClearRecent();
  Log::SetEnabled(false);
  Log::Warning("hidden");
  Log::SetEnabled(true);
  EXPECT_TRUE(Log::Recent().empty());
  Log::Warning("shown");
  ASSERT_EQ(Log::Recent().size(), 1u);
}

// A 10 MB message keeps its start and its end (where a traceback stands),
// with a note of what was dropped, and every reader gets the cut text.
TEST(LogBounds, ALongMessageIsCutWithANoteOfWhatWasDropped) {
  LogCapture capture;
  Log::ClearRecent();
  // "é" is two bytes: both cuts fall inside one and must move off it.
  const std::size_t head = Log::kMaxMessageBytes - Log::kMessageTailBytes;
  std::string text = std::string(head - 1, 'x');
  while (text.size() < 10'000'000) text += "\xC3\xA9";
  text += "\nstack traceback:" + std::string(Log::kMessageTailBytes - 17, 't');
  Log::Error(text);
  ASSERT_EQ(capture.Lines().size(), 1u);
  const std::string& line = capture.Lines()[0].text;
  const std::size_t dropped = text.size() - (head - 1) - Log::kMessageTailBytes;
  EXPECT_EQ(line, text.substr(0, head - 1) + " [... " + std::to_string(dropped) + " bytes not logged ...] " +
                      text.substr(text.size() - Log::kMessageTailBytes));
  EXPECT_LE(line.size(), Log::kMaxMessageBytes + 64);
  EXPECT_EQ(Log::Recent(1).at(0).text, line);
}

// The same message in frame after frame is one line and a count; within one
// frame, and without frames, repeats are written as they come.
TEST(LogBounds, AMessageRepeatedInConsecutiveFramesIsCollapsed) {
  LogCapture capture;
  Log::SetFrame(0);
  Log::Info("same");
  Log::Info("same");
  for (std::int64_t frame = 1; frame <= 5; ++frame) {
    Log::SetFrame(frame);
    Log::Error("every frame");
    if (frame == 3) Log::Error("every frame");  // twice in a frame of the run
  }
  Log::Warning("every frame");  // another severity is another message
  Log::SetFrame(6);
  Log::Warning("every frame");
  Log::SetFrame(8);  // a frame skipped: no longer consecutive
  Log::Warning("every frame");
  Log::FlushRepeats();
  Log::SetFrame(0);
  std::string all;
  for (const LogLine& l : capture.Lines()) all += std::string(ToString(l.severity)) + ":" + l.text + "\n";
  EXPECT_EQ(all,
            "info:same\ninfo:same\nerror:every frame\nerror:(the message above was repeated 5 more times)\n"
            "warning:every frame\nwarning:(the message above was repeated 1 more time)\nwarning:every frame\n");
}

}  // namespace
}  // namespace engine
