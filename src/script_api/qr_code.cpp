#include "script_api/qr_code.h"

#include <qrencode.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace script_api {

namespace {

// One module of light margin on every side.
constexpr int kQuietZone = 1;

struct FreeQRcode {
  void operator()(QRcode* code) const noexcept { QRcode_free(code); }
};

}  // namespace

std::vector<engine::Color32> EncodeQRPixels(const std::string& contents, int width, int height) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("EncodeQR: the size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is not positive");
  errno = 0;
  std::unique_ptr<QRcode, FreeQRcode> code(QRcode_encodeData(
      int(contents.size()), reinterpret_cast<const unsigned char*>(contents.data()), 0, QR_ECLEVEL_L));
  if (!code) {
    const int error = errno;
    throw std::invalid_argument(std::string("EncodeQR: the QR encoder refused the text (") +
                                (error == EINVAL   ? "invalid input: the text is empty"
                                 : error == ERANGE ? "the text is too long for a QR code"
                                                   : std::strerror(error)) +
                                ")");
  }
  const int modules = code->width + 2 * kQuietZone;
  const int scale = std::min(width, height) / modules;
  const int left = scale > 0 ? (width - modules * scale) / 2 : 0;
  const int top = scale > 0 ? (height - modules * scale) / 2 : 0;
  // The symbol's module under each column and each row (from the top), or
  // -1 in the quiet zone and the margin.
  const auto moduleOf = [&](int pixel, int offset, int size) {
    int m;
    if (scale > 0) {
      if (pixel < offset) return -1;
      m = (pixel - offset) / scale;
    } else {
      m = int(std::int64_t(pixel) * modules / size);
    }
    m -= kQuietZone;
    return m >= 0 && m < code->width ? m : -1;
  };
  std::vector<int> columns(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) columns[std::size_t(x)] = moduleOf(x, left, width);
  const engine::Color32 dark{0, 0, 0, 255}, light{255, 255, 255, 255};
  std::vector<engine::Color32> pixels(std::size_t(width) * std::size_t(height), light);
  int previous = -1;
  for (int y = 0; y < height; ++y) {
    const int my = moduleOf(y, top, height);
    if (my < 0) continue;
    engine::Color32* row = pixels.data() + std::size_t(height - 1 - y) * std::size_t(width);
    if (my == previous) {  // the same modules as the row above
      std::copy_n(row + width, width, row);
      continue;
    }
    previous = my;
    const unsigned char* modulesRow = code->data + std::size_t(my) * std::size_t(code->width);
    for (int x = 0; x < width; ++x) {
      const int mx = columns[std::size_t(x)];
      if (mx >= 0 && (modulesRow[mx] & 1)) row[x] = dark;
    }
  }
  return pixels;
}

}  // namespace script_api
