/*
 * Forwards both size queries to Device on each call, caching nothing.
 */
#include "engine/render/screen.h"

#include "engine/platform/device.h"

namespace engine {

int Screen::Width() { return Device::ScreenWidth(); }
int Screen::Height() { return Device::ScreenHeight(); }

}  // namespace engine
