// A recorded sequence of touches, fed to Input frame by frame.
//
// The file holds one JSON object per line (blank lines are skipped):
//   {"frame": 12, "touches": [{"id": 0, "phase": "Began", "x": 540, "y": 960}]}
// "frame" (1 = the first frame) grows strictly from line to line; "touches"
// lists what changes in that frame, each finger at most once: "id" (an
// integer), "phase" (Began, Moved, Stationary, Ended, Canceled), and "x",
// "y" in screen pixels, origin bottom-left (needed for Began and Moved;
// optional for Ended and Canceled, where they move the finger first; a
// Stationary entry with them is an error since the finger does not move).
// A finger that is down stays down, stationary, until a line ends it.
// Fingers must be consistent: Began for a finger that is down, or any other
// phase for one that is not, is an error. Every error names the file and the
// line: "<file>:<line>: <what>".
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/pointer/touch.h"

namespace engine {

class TouchReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TouchReplay {
 public:
  struct Entry {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    std::optional<Vector2> position;
  };
  struct Frame {
    std::int64_t frame = 0;
    std::vector<Entry> touches;
  };

  // TouchReplayError for a file that cannot be read (a directory included)
  // or a bad line (numbers too large for their value among them).
  static TouchReplay Load(const std::filesystem::path& path);
  // `fileName` names the text in messages.
  static TouchReplay Parse(std::string_view text, std::string_view fileName);

  const std::vector<Frame>& Frames() const noexcept { return m_frames; }

  // Feeds Input the touches of frame `frame` (call it before that frame's
  // "Input" stage). Frames must be fed in increasing order; a frame of the
  // file that was skipped is fed late rather than lost.
  void Feed(std::int64_t frame);
  // Every frame of the file was fed.
  bool Finished() const noexcept { return m_next >= m_frames.size(); }

 private:
  std::vector<Frame> m_frames;
  std::size_t m_next = 0;
};

}  // namespace engine
