/*
 * Each call asks the device, so no size is cached here.
 */
#include "engine/screen.h"

#include "engine/device.h"

namespace engine {

int Screen::Width() { return Device::ScreenWidth(); }
int Screen::Height() { return Device::ScreenHeight(); }

}  // namespace engine
