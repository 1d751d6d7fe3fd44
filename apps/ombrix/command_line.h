// Parsing of the `ombrix` command line: one program with subcommands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrix {

struct RunOptions {
  std::string contentDir;
  std::string dataDir;             // empty: the default under the user's data home
  std::optional<std::int64_t> frames;  // stop after this many frames
  std::optional<double> fps;       // simulated clock at this rate; otherwise the real clock
  std::optional<std::int64_t> pauseAt;   // the host delivers a pause at this frame
  std::optional<std::int64_t> resumeAt;  // the host delivers a resume at this frame
  int screenWidth = 1080;
  int screenHeight = 1920;
};

struct PackOptions {
  std::string sourceDir;  // the content tree
  std::string outputDir;  // replaced as a whole by the packed content
};

struct CommandLine {
  enum class Command { Help, Run, Pack };
  Command command = Command::Help;
  std::string helpTopic;  // "" for the program, else the subcommand ("run", "pack")
  RunOptions run;
  PackOptions pack;
};

// Parses argv (without the program name). Throws std::invalid_argument with a
// one-line reason for bad arguments.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string ProgramHelp();
std::string RunHelp();
std::string PackHelp();
// The help text for a topic: a subcommand's, or the program's for "" and
// topics it does not know.
std::string HelpFor(const std::string& topic);

}  // namespace ombrix
