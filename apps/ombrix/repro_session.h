// A run's part in repro bundles (repro_bundle.h). It notes the first error
// that escapes a frame (the frame and the error's text: the latest one
// reported by the end of that frame). With --repro-on-error DIR it writes
// the bundle DIR/repro-frame-<N>.json at the end of that frame, and the run
// goes on. A run that repeats a bundle (--repro FILE) refuses content whose
// digest differs before anything starts, replays the bundle's touches, and
// after its frames says whether the same error came at the same frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "command_line.h"
#include "engine/pointer/touch_replay.h"
#include "repro_bundle.h"

namespace ombrix {

class ReproSession {
 public:
  // `given`: the options as the user gave them. `repeat`: the bundle the run
  // repeats (read from given.repro), none for any other run.
  ReproSession(RunOptions given, std::optional<ReproBundle> repeat);

  // The options a run that repeats a bundle runs with: the bundle's
  // settings, the given content and data directories, frames to the error.
  static RunOptions RepeatOptions(const RunOptions& given, const ReproBundle& bundle);

  // Before the start-up: throws std::runtime_error when the run repeats a
  // bundle recorded on other content.
  void CheckContent(const std::filesystem::path& contentDir) const;
  // The touches of the bundle the run repeats; none for other runs.
  std::optional<engine::TouchReplay> Replay() const;
  // At the end of every frame.
  void AfterFrame(const std::filesystem::path& contentDir);
  // After the frames: the run's exit status. A repeated run that ended well
  // otherwise gives 0 when the recorded error came again at its frame (one
  // line on `err` says so), and 1 with the reason when it did not.
  int Verdict(int status, std::ostream& err) const;

 private:
  void Write(const std::filesystem::path& contentDir) const;

  RunOptions m_given;
  std::optional<ReproBundle> m_repeat;
  std::uint64_t m_errorsBefore;
  std::optional<std::int64_t> m_errorFrame;
  std::string m_error;
};

}  // namespace ombrix
