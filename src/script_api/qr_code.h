// QR code pictures (libqrencode): the text's UTF-8 bytes in byte mode, no
// ECI designator, error correction level L, a quiet zone of one module.
// The symbol is scaled to the asked size by the largest whole number of
// pixels per module that fits, centred on white (the fraction of a module
// left over becomes white margin), or stretched when the size is smaller
// than one pixel per module. Dark modules are black, light ones white, all
// opaque.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/texture2d.h"

namespace script_api {

// width * height pixels, bottom row first (as a texture of that size takes
// them, so that the code stands upright). Throws std::invalid_argument for a
// size that is not positive and when the encoder refuses the text (an empty
// one, or one too long for any symbol), with the encoder's reason.
std::vector<engine::Color32> EncodeQRPixels(const std::string& contents, int width, int height);

}  // namespace script_api
