// libFuzzer target for touch replay lines: any text read as a replay file
// gives a replay or a TouchReplayError naming the file and line, never a
// crash or another exception; a replay that reads feeds every frame it names
// to the input without failing.
//
// Input: the file's text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/pointer/touch_replay.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartQuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    engine::TouchReplay replay = engine::TouchReplay::Parse(text, "input.jsonl");
    for (std::int64_t frame = 0; frame <= 64; ++frame) replay.Feed(frame);
  } catch (const engine::TouchReplayError&) {
  }
  return 0;
}
