// `ombrix run`: loads the start-up scene of a content directory (its
// scene.prefab, when there is one), makes the start-up object and runs frames
// until the frame limit, a quit request or SIGINT/SIGTERM. A game whose
// Main cannot run (missing, not compiling, raising at its top level) ends
// after the frame in which the script host found that out, as a failed
// start-up.
//
// Pause and resume reach every behaviour (OnApplicationPause) before the
// updates of a frame: at the frames of --pause-at and --resume-at, and on
// SIGTSTP (the game is paused, then the process stops) and SIGCONT (the
// game resumes). A script error that escapes a frame call is logged with its
// traceback and the next frame runs. Scripts' print writes lines to standard
// output; when that fails (a closed pipe: SIGPIPE is ignored during a run)
// the run ends after the frame, cleanly, with exit status 1.
#pragma once

#include <ostream>

#include "command_line.h"

namespace ombrix {

// Exit status of a run: 0 on a normal end, 1 when start-up fails (a
// one-line reason goes to `err`; for a Main that cannot run it is
// "ombrix: start-up failed: Main could not run: <the error's first line>").
int RunGame(const RunOptions& options, std::ostream& err);

// Asks a running RunGame to end after the current frame (what SIGINT and
// SIGTERM do). Safe to call from a signal handler.
void RequestStop() noexcept;

}  // namespace ombrix
