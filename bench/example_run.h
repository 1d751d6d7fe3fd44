// The example game (examples/hello) run inside a benchmark, as `make run`
// runs it: from its source tree, at 60 frames a second on the simulated
// clock, with its touch replay, and Lua's print set aside.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace bench {

// Runs `frames` frames, calling atFrameEnd at the end of each (the frame
// count is Time::FrameCount()). Returns "" or why the game did not run.
std::string RunExample(std::int64_t frames, const std::function<void()>& atFrameEnd);

}  // namespace bench
