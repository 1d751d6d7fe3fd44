/*
 * Turns the command line into one command, runs it and passes its result on as the exit status.
 * Arguments that cannot be parsed end with status 2 before any command starts.
 */
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_line.h"
#include "pack_command.h"
#include "run_command.h"
#include "types_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ombrix::CommandLine cl;
  try {
    cl = ombrix::ParseCommandLine(args);
  } catch (const std::invalid_argument& e) {
    std::cerr << "ombrix: " << e.what() << "\n";
    return 2;
  }
  switch (cl.command) {
    // Usage shares status 2 and the error stream with bad arguments, while help that was asked for
    // goes to standard output with status 0.
    case ombrix::CommandLine::Command::Usage:
      std::cerr << ombrix::ProgramHelp();
      return 2;
    case ombrix::CommandLine::Command::Help:
      std::cout << ombrix::HelpFor(cl.helpTopic);
      return 0;
    case ombrix::CommandLine::Command::Version:
      std::cout << ombrix::VersionLine();
      return 0;
    case ombrix::CommandLine::Command::Pack:
      return ombrix::PackCommand(cl.pack, std::cout, std::cerr);
    case ombrix::CommandLine::Command::Run:
      return ombrix::RunGame(cl.run, std::cerr);
    case ombrix::CommandLine::Command::Types:
      return ombrix::TypesCommand(std::cout);
  }
  return 0;
}
