/*
 * Runs the hello example for a given number of frames with standard output silenced, calling the
 * caller's function from an engine frame stage. The stage finds that function through one global
 * pointer, which RunExample sets just before the game and clears after, so runs must not overlap.
 */
#include "example_run.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "command_line.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_extension.h"
#include "run_command.h"

namespace bench {

namespace {

// The callback of the run in progress; null between runs (the stage is in
// every engine the benchmarks make).
const std::function<void()>* g_atFrameEnd = nullptr;

void AttachFrameEnd(engine::Engine& engine) {
  engine.Frame().Append("BenchFrameEnd", [] {
    if (g_atFrameEnd) (*g_atFrameEnd)();
  });
}

// Lua's print writes to standard output: set aside while the game runs.
class QuietStdout {
 public:
  QuietStdout() : m_saved(::dup(1)) {
    // Flushed while descriptor 1 is still the real output, or text buffered before the run would
    // go to /dev/null.
    std::fflush(stdout);
    if (std::FILE* null = std::fopen("/dev/null", "w")) {
      ::dup2(::fileno(null), 1);
      std::fclose(null);
    }
  }
  ~QuietStdout() {
    // Flushed before the descriptor is restored, so the game's leftover buffered text is discarded
    // too.
    std::fflush(stdout);
    if (m_saved >= 0) {
      ::dup2(m_saved, 1);
      ::close(m_saved);
    }
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  int m_saved;
};

}  // namespace

std::string RunExample(std::int64_t frames, const std::function<void()>& atFrameEnd) {
  const std::filesystem::path source = OMBRIX_SOURCE_DIR;
  // The process id keeps benchmark processes running side by side out of each other's data.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("ombrix-bench-hello-" + std::to_string(::getpid()));
  ombrix::RunOptions options;
  options.contentDir = (source / "examples/hello").string();
  options.dataDir = data.string();
  options.frames = frames;
  options.fps = 60;
  options.inputFile = (source / "examples/hello/input.jsonl").string();
  std::ostringstream err;
  int status;
  g_atFrameEnd = &atFrameEnd;
  {
    QuietStdout quiet;
    status = ombrix::RunGame(options, err);
  }
  g_atFrameEnd = nullptr;
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  // An empty string means success.
  return status == 0 ? "" : "the example did not run: " + err.str();
}

}  // namespace bench

OMBRIX_ENGINE_EXTENSION(90, "BenchFrameEnd", &bench::AttachFrameEnd);
