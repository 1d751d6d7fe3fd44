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

}  // namespace
}  // namespace engine
