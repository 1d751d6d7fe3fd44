/*
 * Pins down Debugger, whose level acts as an on/off switch for the engine's log and not as a
 * filter. The tests go through switching, the mapping from platform log types to levels, the names
 * of the levels and the handler slot. Level, switch and handler are static state, so the fixture
 * restores them after each test.
 */
#include "core/debugger.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace {

using Framework::Debugger;
using LogLevel = Debugger::LogLevel;

class DebuggerTest : public ::testing::Test {
 protected:
  // Runs even when an assertion has ended the test early, so a log left switched off cannot
  // silence the tests that follow.
  void TearDown() override {
    engine::Log::SetEnabled(true);
    Debugger::Reset();
  }
};

TEST_F(DebuggerTest, StartSwitchesTheLogOffOnlyForNone) {
  EXPECT_EQ(Debugger::logLevel(), LogLevel::Log);
  for (LogLevel level :
       {LogLevel::Log, LogLevel::Warning, LogLevel::Assert, LogLevel::Exception, LogLevel::Error, LogLevel::None}) {
    SCOPED_TRACE(Debugger::LogLevelName(level));
    // A fresh capture for each level starts the count at zero, so the three calls below give 0
    // lines for None and 3 for the other levels.
    engine::LogCapture log;
    Debugger::Start(level);
    EXPECT_EQ(Debugger::logLevel(), level);
    engine::Log::Info("i");
    engine::Log::Warning("w");
    engine::Log::Error("e");
    // No filtering by level: all or nothing.
    EXPECT_EQ(log.Lines().size(), level == LogLevel::None ? 0u : 3u);
    EXPECT_EQ(Debugger::logEnabled(), level != LogLevel::None);
  }
  Debugger::SetLogEnabled(true);
  EXPECT_TRUE(engine::Log::Enabled());
}

TEST_F(DebuggerTest, GetLogLevelMapsPlatformTypes) {
  struct Case {
    // Kept as a plain int so that the table can hold numbers without an enumerator, such as 1000
    // and -1.
    int type;
    LogLevel level;
  };
  for (const Case& c :
       {Case{0, LogLevel::Error}, Case{1, LogLevel::Assert}, Case{2, LogLevel::Warning}, Case{3, LogLevel::Log},
        Case{4, LogLevel::Exception}, Case{5, LogLevel::None}, Case{1000, LogLevel::None}, Case{-1, LogLevel::None}}) {
    EXPECT_EQ(Debugger::GetLogLevel(static_cast<engine::LogType>(c.type)), c.level) << c.type;
  }
}

TEST_F(DebuggerTest, LevelNamesRoundTrip) {
  for (int n = 0; n <= 5; ++n) {
    auto level = static_cast<LogLevel>(n);
    EXPECT_EQ(Debugger::ParseLogLevel(Debugger::LogLevelName(level)), level);
  }
  // Names must match in case, and text that is no level gives an empty optional instead of a
  // default level.
  EXPECT_EQ(Debugger::ParseLogLevel("none"), std::nullopt);
  // Six is the first number past None. The result is a null pointer, which a caller has to check
  // before using it as text.
  EXPECT_EQ(Debugger::LogLevelName(static_cast<LogLevel>(6)), nullptr);
}

TEST_F(DebuggerTest, HandlerSlotAndOperationsThatDoNothing) {
  engine::LogCapture log;
  const engine::Ref<Debugger>& handler = Debugger::Instance();
  EXPECT_EQ(handler, Debugger::Instance());
  EXPECT_FALSE(Debugger::logHandler());
  Debugger::SetLogHandler(handler);
  EXPECT_EQ(Debugger::logHandler().Get(), handler.Get());
  handler->LogFormat(engine::LogType::Error, nullptr, "{0}", {"x"});
  handler->LogException(std::runtime_error("boom"), nullptr);
  // The log is enabled here, so its emptiness shows that neither handler call writes anything, not
  // even for an error or an exception.
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
