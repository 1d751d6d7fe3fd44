/*
 * Checks how ParseCommandLine turns a list of words into a command with its options, and the help
 * and version texts beside it. Accepted input is checked field by field on the returned value.
 * Refused input must throw std::invalid_argument, and a table pairs each bad list with a piece of
 * the expected message. The word lists start at the command, without a program name.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <regex>

namespace ombrix {
namespace {

TEST(CommandLine, RunWithEveryOption) {
  auto cl =
      ParseCommandLine({"run", "--content", "c", "--data", "d", "--frames", "10", "--fps", "60", "--size", "720x1280"});
  // ASSERT ends the test on a wrong command, since the run fields checked below would then say
  // nothing useful.
  ASSERT_EQ(cl.command, CommandLine::Command::Run);
  EXPECT_EQ(cl.run.contentDir, "c");
  EXPECT_EQ(cl.run.dataDir, "d");
  EXPECT_EQ(cl.run.frames, 10);
  EXPECT_DOUBLE_EQ(*cl.run.fps, 60.0);
  EXPECT_EQ(cl.run.screenWidth, 720);
  EXPECT_EQ(cl.run.screenHeight, 1280);
  // Options that were not given read as false, so leaving out a pause differs from naming a frame.
  EXPECT_FALSE(cl.run.pauseAt);
  EXPECT_FALSE(cl.run.resumeAt);

  // Resuming at 9 with --frames 9 is the edge that is still accepted: the last frame counts as
  // inside the run. The table of bad arguments has the other side, 6 with --frames 5.
  auto paused = ParseCommandLine({"run", "--content", "c", "--pause-at", "5", "--resume-at", "9", "--frames", "9"});
  EXPECT_EQ(paused.run.pauseAt, 5);
  EXPECT_EQ(paused.run.resumeAt, 9);
  // A pause may stand without a resume; the reverse is refused in the table below.
  EXPECT_EQ(ParseCommandLine({"run", "--content", "c", "--pause-at", "3"}).run.pauseAt, 3);

  // Each --screenshot-frame belongs to the --screenshot before it; one given
  // first belongs to the first screenshot.
  using Shots = std::vector<Screenshot>;
  EXPECT_EQ(
      ParseCommandLine({"run", "--content", "c", "--screenshot", "out.png", "--screenshot-frame", "4"}).run.screenshots,
      (Shots{{"out.png", 4}}));
  EXPECT_EQ(
      ParseCommandLine({"run", "--content", "c", "--screenshot-frame", "4", "--screenshot", "out.png"}).run.screenshots,
      (Shots{{"out.png", 4}}));
  // A frame goes to the nearest screenshot before it, so 2 belongs to b.png. end.png is followed
  // directly by another --screenshot and keeps no frame instead of taking a neighbour's.
  EXPECT_EQ(ParseCommandLine({"run", "--content", "c", "--screenshot", "a.png", "--screenshot-frame", "9",
                              "--screenshot", "end.png", "--screenshot", "b.png", "--screenshot-frame", "2"})
                .run.screenshots,
            (Shots{{"a.png", 9}, {"end.png", std::nullopt}, {"b.png", 2}}));

  // The timeout may be a fraction, while the memory limit must be a whole number: the table
  // refuses 1.5 for it.
  auto limits = ParseCommandLine({"run", "--content", "c", "--script-timeout", "0.5", "--lua-memory", "64"});
  EXPECT_EQ(limits.run.scriptTimeout, 0.5);
  EXPECT_EQ(limits.run.luaMemoryMB, 64);
}

TEST(CommandLine, DefaultsAndHelp) {
  // Only --content is given here, the one option run cannot do without, so the other values are
  // the defaults.
  auto cl = ParseCommandLine({"run", "--content", "c"});
  EXPECT_FALSE(cl.run.frames);
  EXPECT_FALSE(cl.run.fps);
  EXPECT_EQ(cl.run.screenWidth, 1080);
  EXPECT_EQ(cl.run.screenHeight, 1920);
  // No arguments at all is a usage error, not a request for help.
  EXPECT_EQ(ParseCommandLine({}).command, CommandLine::Command::Usage);
  EXPECT_EQ(ParseCommandLine({"--help"}).command, CommandLine::Command::Help);
  // An empty topic stands for the general help; after a command, the topic is that command's name.
  // HelpFor takes the same strings.
  EXPECT_EQ(ParseCommandLine({"--help"}).helpTopic, "");
  // Help is granted although --content is missing, so the request must win over the check for
  // required options.
  auto help = ParseCommandLine({"run", "--help"});
  EXPECT_EQ(help.command, CommandLine::Command::Help);
  EXPECT_EQ(help.helpTopic, "run");
  // A value is never taken for a help flag.
  EXPECT_EQ(ParseCommandLine({"run", "--content", "-h"}).run.contentDir, "-h");
  // The flag also counts after a positional argument, and the missing OUT is not reported.
  EXPECT_EQ(ParseCommandLine({"pack", "src", "-h"}).helpTopic, "pack");
  // Only fragments are looked up, so the rest of the help text can change without breaking the
  // test.
  EXPECT_NE(HelpFor("pack").find("Usage: ombrix pack SRC OUT"), std::string::npos);
  EXPECT_NE(HelpFor("").find("pack"), std::string::npos);
}

// The version comes from the build, so it is checked for its form.
TEST(CommandLine, VersionNamesTheProgramAndItsVersion) {
  EXPECT_EQ(ParseCommandLine({"--version"}).command, CommandLine::Command::Version);
  // regex_match must cover the whole string, so the line needs three dotted numbers and exactly
  // one newline at its end. The streamed text shows the actual line on failure.
  EXPECT_TRUE(std::regex_match(VersionLine(), std::regex("ombrix [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << VersionLine();
  EXPECT_NE(ProgramHelp().find("--version"), std::string::npos);
}

TEST(CommandLine, PackTakesSourceAndOutput) {
  auto cl = ParseCommandLine({"pack", "content", "out"});
  ASSERT_EQ(cl.command, CommandLine::Command::Pack);
  EXPECT_EQ(cl.pack.sourceDir, "content");
  EXPECT_EQ(cl.pack.outputDir, "out");
  // A lone dash is kept as the source argument and not refused as an unknown option.
  EXPECT_EQ(ParseCommandLine({"pack", "-", "out"}).pack.sourceDir, "-");
}

TEST(CommandLine, TypesTakesNothingButHelp) {
  // Help is the one extra word shown to be accepted here; the table below has a plain extra
  // argument being refused.
  EXPECT_EQ(ParseCommandLine({"types"}).command, CommandLine::Command::Types);
  EXPECT_EQ(ParseCommandLine({"types", "--help"}).helpTopic, "types");
  EXPECT_NE(HelpFor("types").find("Usage: ombrix types"), std::string::npos);
}

TEST(CommandLine, BadArgumentsNameTheProblem) {
  // The reason is a part of the message, not all of it, so a row can quote just the words that
  // matter, such as the rejected value.
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  // Many rows sit on an edge. For 0x10 the message quotes '0', the width alone, not the whole
  // size. The words nan and inf are refused as numbers, and 99999999 is whole and positive but
  // above the limit of 1048576. Pausing and resuming both at 4 fails because the resume must come
  // strictly later. The value -4 is reported as a bad number, not as an unknown option.
  const Case cases[] = {
      {{"fly"}, "unknown command 'fly'"},
      {{"run"}, "needs --content"},
      {{"run", "--content"}, "--content needs a value"},
      {{"run", "--content", "c", "--frames", "0"}, "--frames takes a positive whole number, got '0'"},
      {{"run", "--content", "c", "--frames", "3x"}, "got '3x'"},
      {{"run", "--content", "c", "--fps", "-1"}, "--fps takes frames per second"},
      {{"run", "--content", "c", "--fps", "nan"}, "got 'nan'"},
      {{"run", "--content", "c", "--size", "100"}, "--size takes WIDTHxHEIGHT"},
      {{"run", "--content", "c", "--size", "0x10"}, "got '0'"},
      {{"run", "--content", "c", "--bogus"}, "unknown option '--bogus'"},
      {{"pack"}, "'pack' takes SRC and OUT, got 0 arguments"},
      {{"pack", "a"}, "got 1 argument"},
      {{"pack", "a", "b", "c"}, "got 3 arguments"},
      {{"pack", "a", "--force", "b"}, "unknown option '--force' for 'pack'"},
      {{"pack", "", "b"}, "got an empty argument"},
      {{"run", "--content", "c", "--pause-at", "0"}, "--pause-at takes a positive whole number, got '0'"},
      {{"run", "--content", "c", "--pause-at", "2", "--resume-at", "-4"}, "--resume-at takes a positive"},
      {{"run", "--content", "c", "--resume-at", "4"}, "--resume-at needs --pause-at"},
      {{"run", "--content", "c", "--script-timeout", "0"}, "--script-timeout takes seconds above 0"},
      {{"run", "--content", "c", "--repro-on-error", "d"}, "--repro-on-error needs --fps F"},
      {{"run", "--content", "c", "--repro", "f", "--fps", "60"}, "it takes only --content and --data"},
      {{"run", "--content", "c", "--script-timeout", "inf"}, "got 'inf'"},
      {{"run", "--content", "c", "--lua-memory", "1.5"}, "--lua-memory takes a positive whole number"},
      {{"run", "--content", "c", "--lua-memory", "99999999"}, "--lua-memory is at most 1048576 (MB)"},
      {{"run", "--content", "c", "--pause-at", "4", "--resume-at", "4"}, "--resume-at must come after --pause-at"},
      {{"run", "--content", "c", "--frames", "3", "--pause-at", "4"}, "--pause-at 4 is after the last frame"},
      {{"run", "--content", "c", "--screenshot", ""}, "--screenshot needs a file name"},
      {{"run", "--content", "c", "--screenshot", "o.png", "--screenshot-frame", "0"},
       "--screenshot-frame takes a positive whole number, got '0'"},
      {{"run", "--content", "c", "--screenshot-frame", "2"}, "--screenshot-frame needs --screenshot FILE.png"},
      {{"run", "--content", "c", "--frames", "2", "--screenshot", "o.png", "--screenshot-frame", "3"},
       "--screenshot-frame 3 is after the last frame (--frames 2)"},
      {{"run", "--content", "c", "--screenshot", "o.png", "--screenshot-frame", "3", "--screenshot-frame", "4"},
       "--screenshot-frame 4: that screenshot has a frame already (3)"},
      {{"run", "--content", "c", "--screenshot", "o.png", "--screenshot", "o.png"},
       "--screenshot o.png is given twice"},
      {{"run", "--content", "c", "--frames", "5", "--pause-at", "4", "--resume-at", "6"}, "--resume-at 6 is after"},
      {{"types", "extra"}, "'types' takes no arguments, got 'extra'"},
      {{"--version", "run"}, "'--version' takes no arguments, got 'run'"},
  };
  for (const auto& c : cases) {
    try {
      ParseCommandLine(c.args);
      // Reached only when the parser did not throw. ADD_FAILURE records the failure without ending
      // the test, so one run reports every bad row.
      ADD_FAILURE() << "accepted: " << testing::PrintToString(c.args);
    } catch (const std::invalid_argument& e) {
      // Only std::invalid_argument is caught; an exception of another type leaves the loop and
      // fails the test. On a mismatch the full message is printed.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace ombrix
