// The engine's PNG writer (libpng is kept for reading). Rows are filtered
// and deflated in horizontal bands, one worker thread a band, each band a
// segment of a single zlib stream: every band but the last ends with a
// sync flush (so the next starts on a byte boundary), every band but the
// first is primed with the last 32 KB of the band before it as its
// dictionary (so matches reach across the seam as they would in one
// pass), and the bands' Adler-32 values are combined for the stream's
// trailer. The container is written directly: signature, IHDR, one IDAT
// chunk a band, IEND, each with its CRC-32.
//
// Filters: the fast levels (0..3) filter every row with Sub; the others
// pick per row the filter whose bytes, read as signed, sum smallest in
// magnitude (libpng's own choice). The file depends on the level and the
// number of bands, never on timing.
//
// An encoder keeps its buffers and zlib streams from one call to the
// next, so that encoding frame after frame does not allocate; it is used
// by one thread at a time (its workers live only inside Encode).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct PngOptions {
  int level = 1;      // zlib level, clamped to 0..9
  bool alpha = true;  // RGBA; false writes RGB, dropping each pixel's fourth byte
  int threads = 0;    // bands encoded at once; 0 = the processor's cores; at most kMaxThreads
};

class PngEncoder {
 public:
  static constexpr int kMaxThreads = 8;

  PngEncoder();
  ~PngEncoder();
  PngEncoder(const PngEncoder&) = delete;
  PngEncoder& operator=(const PngEncoder&) = delete;

  // Makes the pixel rows [rowBegin, rowEnd) (counted from the bottom, as
  // the pixels are given) ready to be read.
  using RowSource = std::function<void(int rowBegin, int rowEnd)>;

  // Encodes width x height pixels given bottom row first (the order of
  // textures and frame buffers; PNG rows run from the top), replacing
  // `out`'s contents and reusing its storage. Throws ImageError (see
  // image_codec.h) for a size PNG cannot hold, when zlib fails, or when
  // `source` throws.
  //
  // With a source, no band's rows are read before the source has made
  // them: each band calls it for its own rows, on the band's thread
  // (bands run at the same time, so it must be safe to call for disjoint
  // rows at once), before it reads them or waits for the band below it
  // to be made, whose top rows it reads too. Every call has returned when
  // Encode does.
  void Encode(const Color32* pixels, int width, int height, const PngOptions& options, std::vector<std::uint8_t>& out,
              const RowSource& source = {});

 private:
  struct Band;
  // Filters PNG rows [rowStart, rowEnd) into out, each with its filter byte.
  void FilterRows(Band& band, int rowStart, int rowEnd, std::uint8_t* out) const;
  // Has the source make the band's rows, then waits for the band below.
  void MakeRows(std::size_t index);
  void EncodeBand(std::size_t index, std::size_t count);

  std::vector<std::unique_ptr<Band>> m_bands;
  // The call in progress.
  const Color32* m_pixels = nullptr;
  const RowSource* m_source = nullptr;
  int m_width = 0;
  int m_height = 0;
  int m_level = 1;
  bool m_alpha = true;
};

}  // namespace engine
