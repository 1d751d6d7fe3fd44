// Parsing of the `ombrix` command line: one program with subcommands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrix {

// A PNG picture of the screen at the end of a frame.
struct Screenshot {
  std::string file;                   // the PNG file, replaced when it exists
  std::optional<std::int64_t> frame;  // the frame; without it, the frame the run ends at

  friend bool operator==(const Screenshot&, const Screenshot&) = default;
};

struct RunOptions {
  std::string contentDir;
  std::string dataDir;                   // empty: the default under the user's data home
  std::optional<std::int64_t> frames;    // stop after this many frames
  std::optional<double> fps;             // simulated clock at this rate; otherwise the real clock
  std::optional<std::int64_t> pauseAt;   // the host delivers a pause at this frame
  std::optional<std::int64_t> resumeAt;  // the host delivers a resume at this frame
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::vector<Screenshot> screenshots;      // in the order given; several may share a frame
  std::string inputFile;                    // touch replay (JSON lines) fed frame by frame; empty: none
  std::vector<std::string> deviceCommand;   // the device side's program and arguments; empty: the simulation
  std::optional<double> scriptTimeout;      // seconds one call into Lua may run; none: no bound
  std::optional<std::int64_t> luaMemoryMB;  // the Lua heap limit; none: the default
  std::string reproOnError;                 // directory for a repro bundle at the first error; empty: none
  std::string repro;                        // a repro bundle to run again; empty: none

  friend bool operator==(const RunOptions&, const RunOptions&) = default;
};

struct PackOptions {
  std::string sourceDir;  // the content tree
  std::string outputDir;  // new, empty or an earlier pack's; replaced as a whole
};

struct CommandLine {
  // Usage: no command at all; the program's help goes to standard error as
  // for bad arguments. Version: `ombrix --version`.
  enum class Command { Usage, Help, Version, Run, Pack, Types };
  Command command = Command::Usage;
  std::string helpTopic;  // "" for the program, else the subcommand ("run", "pack", "types")
  RunOptions run;
  PackOptions pack;
};

// Parses argv (without the program name). Throws std::invalid_argument with a
// one-line reason for bad arguments.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string ProgramHelp();
// "ombrix <version>\n", the version of the build.
std::string VersionLine();
std::string RunHelp();
std::string PackHelp();
std::string TypesHelp();
// The help text for a topic: a subcommand's, or the program's for "" and
// topics it does not know.
std::string HelpFor(const std::string& topic);

// "1 asset", "2 assets": a count with its noun, plural when it is not one.
std::string Counted(std::size_t count, const std::string& noun);

}  // namespace ombrix
