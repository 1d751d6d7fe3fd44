/*
 * Serves one shared frame buffer, which Pixels resets to the device's screen size in opaque black
 * while counting a draw. SaveScreenshot returns false and fills in the error text if the caller
 * passed a string.
 */
#include "engine/display.h"

#include "engine/device.h"

namespace engine {

namespace {

struct DisplayState {
  FrameBuffer screen;
  std::int64_t draws = 0;
};

DisplayState& State() {
  static DisplayState state;
  return state;
}

}  // namespace

// The reference is to the shared buffer, so the next call overwrites what an earlier caller still
// holds.
const FrameBuffer& Display::Pixels() {
  DisplayState& s = State();
  s.screen.Reset(Device::ScreenWidth(), Device::ScreenHeight(), Color32(0, 0, 0, 255));
  ++s.draws;
  return s.screen;
}

void Display::Invalidate() noexcept {}

std::int64_t Display::DrawCount() noexcept { return State().draws; }

bool Display::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
  if (error) *error = path.string() + ": screenshots are not written yet";
  return false;
}

}  // namespace engine
