// `ombrix run`: makes the start-up scene from a content directory and runs
// frames until the frame limit, a quit request or SIGINT/SIGTERM.
#pragma once

#include <ostream>

#include "command_line.h"

namespace ombrix {

// Exit status of a run: 0 on a normal end, 1 when start-up fails (a
// one-line reason goes to `err`).
int RunGame(const RunOptions& options, std::ostream& err);

// Asks a running RunGame to end after the current frame (what SIGINT and
// SIGTERM do). Safe to call from a signal handler.
void RequestStop() noexcept;

}  // namespace ombrix
