#include "engine/graphics/png_encoder.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "engine/graphics/image_codec.h"

namespace engine {

namespace {

// Deflate looks back at most this far, so a band needs no more of the one
// before it as its dictionary.
constexpr std::size_t kWindow = 32768;
// Levels up to this one filter every row with Sub.
constexpr int kLastFastLevel = 3;
// Bytes a row filter may write past the end of its row.
constexpr std::size_t kSpill = 16;
// zlib's default memory use: what libpng takes too.
constexpr int kMemLevel = 8;

// The PNG row filters, by their type byte.
enum class RowFilter : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

void Put32(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v >> 24);
  p[1] = std::uint8_t(v >> 16);
  p[2] = std::uint8_t(v >> 8);
  p[3] = std::uint8_t(v);
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t b[4];
  Put32(b, v);
  out.insert(out.end(), b, b + 4);
}

// One chunk whose data is already whole.
void AppendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t n) {
  Append32(out, std::uint32_t(n));
  const auto* t = reinterpret_cast<const std::uint8_t*>(type);
  out.insert(out.end(), t, t + 4);
  if (n) out.insert(out.end(), data, data + n);
  uLong crc = crc32(0, t, 4);
  if (n) crc = crc32(crc, data, uInt(n));  // a null buffer would restart the CRC
  Append32(out, std::uint32_t(crc));
}

std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return std::uint8_t(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// Filters one row of n bytes (bpp bytes a pixel) with `filter` into out;
// prev is the row above (nullptr for the first row: zeros).
void FilterRow(RowFilter filter, const std::uint8_t* __restrict raw, const std::uint8_t* __restrict prev, std::size_t n,
               std::size_t bpp, std::uint8_t* __restrict out) {
  switch (filter) {
    case RowFilter::None:
      std::memcpy(out, raw, n);
      return;
    case RowFilter::Sub:
      std::memcpy(out, raw, std::min(bpp, n));
      for (std::size_t i = bpp; i < n; ++i) out[i] = std::uint8_t(raw[i] - raw[i - bpp]);
      return;
    case RowFilter::Up:
      if (!prev) {
        std::memcpy(out, raw, n);
        return;
      }
      for (std::size_t i = 0; i < n; ++i) out[i] = std::uint8_t(raw[i] - prev[i]);
      return;
    case RowFilter::Average:
      for (std::size_t i = 0; i < n; ++i) {
        const int left = i >= bpp ? raw[i - bpp] : 0, up = prev ? prev[i] : 0;
        out[i] = std::uint8_t(raw[i] - ((left + up) >> 1));
      }
      return;
    case RowFilter::Paeth:
      for (std::size_t i = 0; i < n; ++i) {
        const int left = i >= bpp ? raw[i - bpp] : 0, up = prev ? prev[i] : 0;
        const int corner = i >= bpp && prev ? prev[i - bpp] : 0;
        out[i] = std::uint8_t(raw[i] - Paeth(left, up, corner));
      }
      return;
  }
}

// The sum of a filtered row's bytes read as signed, in magnitude.
std::uint64_t Cost(const std::uint8_t* row, std::size_t n) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += std::uint64_t(std::abs(int(std::int8_t(row[i]))));
  return sum;
}

// An array that is not zero-filled when made: every byte is written before
// it is read.
struct Bytes {
  std::unique_ptr<std::uint8_t[]> data;
  std::size_t capacity = 0;

  std::uint8_t* Reserve(std::size_t n) {
    if (n > capacity) {
      data = std::make_unique_for_overwrite<std::uint8_t[]>(n);
      capacity = n;
    }
    return data.get();
  }
};

#if defined(__x86_64__)
// RGBA pixels to RGB bytes filtered with Sub, four pixels at a time: the
// difference with the pixel to the left on all four channels, then the
// alpha bytes squeezed out. Writes 3 * n bytes, and up to 4 past them.
__attribute__((target("ssse3"))) void SubRgbSsse3(const Color32* px, int n, std::uint8_t* out) {
  const __m128i squeeze = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  __m128i left = _mm_setzero_si128();  // the pixel before the first reads as zero
  int x = 0;
  for (; x + 4 <= n; x += 4, out += 12) {
    const __m128i cur = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
    const __m128i before = _mm_or_si128(_mm_slli_si128(cur, 4), left);
    left = _mm_srli_si128(cur, 12);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(_mm_sub_epi8(cur, before), squeeze));
  }
  for (; x < n; ++x, out += 3) {
    const Color32 l = x ? px[x - 1] : Color32();
    out[0] = std::uint8_t(px[x].r - l.r);
    out[1] = std::uint8_t(px[x].g - l.g);
    out[2] = std::uint8_t(px[x].b - l.b);
  }
}

// The sum of eight 32-bit lanes.
__attribute__((target("avx2"))) std::uint64_t Sum32(__m256i v) {
  __m128i x = _mm_add_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
  x = _mm_add_epi32(x, _mm_shuffle_epi32(x, 0x4e));
  x = _mm_add_epi32(x, _mm_shuffle_epi32(x, 0xb1));
  return std::uint64_t(std::uint32_t(_mm_cvtsi128_si32(x)));
}

// Adler-32 32 bytes at a time: the byte sums by SAD, the position-weighted
// sums by multiply-add, reduced modulo 65521 before 32-bit lanes could
// overflow (as zlib does every 5552 bytes).
__attribute__((target("avx2"))) uLong Adler32Avx2(uLong adler, const std::uint8_t* p, std::size_t n) {
  constexpr std::uint32_t kBase = 65521;
  constexpr std::size_t kBlock = 5536;  // 173 chunks of 32, within zlib's 5552
  std::uint64_t s1 = adler & 0xffff, s2 = (adler >> 16) & 0xffff;
  const __m256i weights = _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                                           13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
  const __m256i ones = _mm256_set1_epi16(1), zero = _mm256_setzero_si256();
  while (n >= 32) {
    const std::size_t block = std::min(n, kBlock) & ~std::size_t{31};
    __m256i bytes = zero, before = zero, weighted = zero;
    for (std::size_t i = 0; i < block; i += 32) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
      before = _mm256_add_epi32(before, bytes);
      bytes = _mm256_add_epi32(bytes, _mm256_sad_epu8(v, zero));
      weighted = _mm256_add_epi32(weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(v, weights), ones));
    }
    s2 += s1 * block + 32 * Sum32(before) + Sum32(weighted);
    s1 += Sum32(bytes);
    s1 %= kBase;
    s2 %= kBase;
    p += block;
    n -= block;
  }
  for (std::size_t i = 0; i < n; ++i) {
    s1 += p[i];
    s2 += s1;
  }
  return uLong((s2 % kBase) << 16 | (s1 % kBase));
}

const bool kHasSsse3 = __builtin_cpu_supports("ssse3");
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

uLong Adler32(const std::uint8_t* p, std::size_t n) {
#if defined(__x86_64__)
  if (kHasAvx2) return Adler32Avx2(1, p, n);
#endif
  return adler32(1, p, uInt(n));
}

}  // namespace

struct PngEncoder::Band {
  z_stream z{};
  bool zReady = false;
  int zLevel = -1;
  int rowStart = 0, rowEnd = 0;  // PNG rows, from the top
  Bytes filtered;                // the band's rows, each with its filter byte
  std::size_t filteredSize = 0;
  Bytes dictionary;  // the end of the band before, filtered again here
  Bytes compressed;
  std::size_t compressedSize = 0;
  Bytes rows;  // packed rows (RGB) and candidate filterings
  uLong adler = 1;
  uLong crc = 0;  // of the band's IDAT chunk, less the trailer
  std::string error;
  // Set once the row source has made the band's rows.
  std::atomic<bool> made{false};

  ~Band() {
    if (zReady) deflateEnd(&z);
  }
};

PngEncoder::PngEncoder() = default;
PngEncoder::~PngEncoder() = default;

void PngEncoder::FilterRows(Band& b, int rowStart, int rowEnd, std::uint8_t* out) const {
  const std::size_t bpp = m_alpha ? 4 : 3, rowBytes = std::size_t(m_width) * bpp, line = rowBytes + 1;
  const bool fast = m_level <= kLastFastLevel;

  // Raw bytes of PNG row y: the pixel row itself for RGBA, packed for RGB.
  auto raw = [&](int y, std::uint8_t* pack) -> const std::uint8_t* {
    const Color32* px = m_pixels + std::size_t(m_height - 1 - y) * std::size_t(m_width);
    if (m_alpha) return reinterpret_cast<const std::uint8_t*>(px);
    for (int x = 0; x < m_width; ++x) {
      pack[3 * x] = px[x].r;
      pack[3 * x + 1] = px[x].g;
      pack[3 * x + 2] = px[x].b;
    }
    return pack;
  };

  // Two packed rows (this one and the one above), then five candidates.
  std::uint8_t* scratch = b.rows.Reserve(rowBytes * (fast ? 2 : 7));
  std::uint8_t* packs[2] = {scratch, scratch + rowBytes};
  const std::uint8_t* prev = rowStart > 0 ? raw(rowStart - 1, packs[1]) : nullptr;
  for (int y = rowStart; y < rowEnd; ++y, out += line) {
#if defined(__x86_64__)
    if (fast && !m_alpha && kHasSsse3) {
      // Packed and filtered in one pass; no row above is needed. The
      // kernel's spill past the row lands on the next row, written next
      // (the buffer has room for the last one's).
      out[0] = std::uint8_t(RowFilter::Sub);
      SubRgbSsse3(m_pixels + std::size_t(m_height - 1 - y) * std::size_t(m_width), m_width, out + 1);
      continue;
    }
#endif
    std::uint8_t* pack = packs[(y - rowStart) % 2];
    const std::uint8_t* cur = raw(y, pack);
    if (fast) {
      out[0] = std::uint8_t(RowFilter::Sub);
      FilterRow(RowFilter::Sub, cur, prev, rowBytes, bpp, out + 1);
    } else {
      std::uint8_t* candidates = scratch + 2 * rowBytes;
      RowFilter best = RowFilter::None;
      std::uint64_t bestCost = ~std::uint64_t{0};
      for (RowFilter f : {RowFilter::None, RowFilter::Sub, RowFilter::Up, RowFilter::Average, RowFilter::Paeth}) {
        std::uint8_t* row = candidates + std::size_t(f) * rowBytes;
        FilterRow(f, cur, prev, rowBytes, bpp, row);
        const std::uint64_t cost = Cost(row, rowBytes);
        if (cost < bestCost) {
          bestCost = cost;
          best = f;
        }
      }
      out[0] = std::uint8_t(best);
      std::memcpy(out + 1, candidates + std::size_t(best) * rowBytes, rowBytes);
    }
    prev = cur;
  }
}

void PngEncoder::MakeRows(std::size_t index) {
  Band& b = *m_bands[index];
  if (m_source) {
    // The band's rows are set as made even when making them failed, so
    // that the band above never waits forever; the error fails the call.
    struct Made {
      std::atomic<bool>& flag;
      ~Made() {
        flag.store(true, std::memory_order_release);
        flag.notify_all();
      }
    } made{b.made};
    try {
      (*m_source)(m_height - b.rowEnd, m_height - b.rowStart);
    } catch (const std::exception& e) {
      b.error = e.what();
      return;
    } catch (...) {
      b.error = "the rows could not be made";
      return;
    }
  }
  // Filtering reads the top rows of the band below (the row above the
  // first, and the dictionary).
  if (m_source && index > 0) {
    std::atomic<bool>& below = m_bands[index - 1]->made;
    while (!below.load(std::memory_order_acquire)) below.wait(false, std::memory_order_acquire);
  }
}

void PngEncoder::EncodeBand(std::size_t index, std::size_t count) {
  MakeRows(index);
  Band& b = *m_bands[index];
  if (!b.error.empty()) return;
  const std::size_t line = std::size_t(m_width) * (m_alpha ? 4 : 3) + 1;
  b.filteredSize = std::size_t(b.rowEnd - b.rowStart) * line;
  FilterRows(b, b.rowStart, b.rowEnd, b.filtered.Reserve(b.filteredSize + kSpill));
  b.adler = Adler32(b.filtered.data.get(), b.filteredSize);

  if (!b.zReady) {
    if (deflateInit2(&b.z, m_level, Z_DEFLATED, -15, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
      b.error = "zlib could not start";
      return;
    }
    b.zReady = true;
  } else if (deflateReset(&b.z) != Z_OK ||
             (b.zLevel != m_level && deflateParams(&b.z, m_level, Z_DEFAULT_STRATEGY) != Z_OK)) {
    b.error = "zlib could not restart";
    return;
  }
  b.zLevel = m_level;
  if (index > 0) {
    // The rows of the band before that its last kWindow bytes come from,
    // filtered again here: the same bytes, without waiting for that band.
    const int first = std::max(m_bands[index - 1]->rowStart, b.rowStart - int((kWindow + line - 1) / line));
    const std::size_t size = std::size_t(b.rowStart - first) * line, n = std::min(kWindow, size);
    std::uint8_t* dict = b.dictionary.Reserve(size + kSpill);
    FilterRows(b, first, b.rowStart, dict);
    deflateSetDictionary(&b.z, dict + size - n, uInt(n));
  }
  const bool last = index + 1 == count;
  // Room for the worst case, the sync flush's empty block, and the zlib
  // header that the first band's chunk starts with.
  const std::size_t room = deflateBound(&b.z, uLong(b.filteredSize)) + 16;
  std::uint8_t* dst = b.compressed.Reserve(room + 2);
  std::size_t at = 0;
  if (index == 0) {
    // CMF: deflate with a 32 KB window; FLG: the level's class, and the
    // check that makes the pair a multiple of 31.
    const std::uint8_t cmf = 0x78;
    const int levelClass = m_level <= 1 ? 0 : (m_level <= 5 ? 1 : (m_level == 6 ? 2 : 3));
    std::uint8_t flg = std::uint8_t(levelClass << 6);
    flg = std::uint8_t(flg + (31 - (cmf * 256 + flg) % 31) % 31);
    dst[at++] = cmf;
    dst[at++] = flg;
  }
  b.z.next_in = b.filtered.data.get();
  b.z.avail_in = uInt(b.filteredSize);
  b.z.next_out = dst + at;
  b.z.avail_out = uInt(room);
  const int rc = deflate(&b.z, last ? Z_FINISH : Z_SYNC_FLUSH);
  if ((last && rc != Z_STREAM_END) || (!last && rc != Z_OK) || b.z.avail_in != 0) {
    b.error = "zlib failed";
    return;
  }
  b.compressedSize = at + (room - b.z.avail_out);
  b.crc = crc32(crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4), dst, uInt(b.compressedSize));
}

void PngEncoder::Encode(const Color32* pixels, int width, int height, const PngOptions& options,
                        std::vector<std::uint8_t>& out, const RowSource& source) {
  const std::size_t bpp = options.alpha ? 4 : 3;
  // PNG sides are 31-bit; zlib counts a band's bytes in 32 bits.
  if (width <= 0 || height <= 0 || std::uint64_t(width) * bpp + 1 > (std::uint64_t{1} << 30))
    throw ImageError("PNG encoding: image size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is not supported");
  const std::size_t line = std::size_t(width) * bpp + 1;
  m_pixels = pixels;
  m_source = source ? &source : nullptr;
  m_width = width;
  m_height = height;
  m_level = std::clamp(options.level, 0, 9);
  m_alpha = options.alpha;

  int threads = options.threads > 0 ? options.threads : int(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, kMaxThreads);
  // Bands of whole rows, none larger than zlib's 32-bit counts allow.
  std::size_t count = std::min<std::size_t>(std::size_t(threads), std::size_t(height));
  const std::size_t maxRows = std::max<std::size_t>(1, (std::size_t{1} << 30) / line);
  count = std::max(count, (std::size_t(height) + maxRows - 1) / maxRows);
  while (m_bands.size() < count) m_bands.push_back(std::make_unique<Band>());
  for (std::size_t i = 0; i < count; ++i) {
    Band& b = *m_bands[i];
    b.rowStart = int(std::size_t(height) * i / count);
    b.rowEnd = int(std::size_t(height) * (i + 1) / count);
    b.error.clear();
    b.made.store(false, std::memory_order_relaxed);
  }

  // A band reports failure in its error, never by throwing: it may run on
  // a worker. A worker that cannot be started leaves its band to this
  // thread.
  auto encode = [&](std::size_t i) {
    try {
      EncodeBand(i, count);
    } catch (const std::bad_alloc&) {
      m_bands[i]->error = "out of memory";
    }
  };
  {
    std::vector<std::jthread> workers;
    std::vector<std::size_t> here = {0};
    workers.reserve(count);
    for (std::size_t i = 1; i < count; ++i) {
      try {
        workers.emplace_back(encode, i);
      } catch (const std::system_error&) {
        here.push_back(i);
      }
    }
    for (std::size_t i : here) encode(i);
  }
  m_source = nullptr;
  for (std::size_t i = 0; i < count; ++i)
    if (!m_bands[i]->error.empty()) throw ImageError("PNG encoding: " + m_bands[i]->error);

  uLong adler = m_bands[0]->adler;
  for (std::size_t i = 1; i < count; ++i)
    adler = adler32_combine(adler, m_bands[i]->adler, z_off_t(m_bands[i]->filteredSize));

  out.clear();
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  out.insert(out.end(), kSignature, kSignature + 8);
  std::uint8_t ihdr[13];
  Put32(ihdr, std::uint32_t(width));
  Put32(ihdr + 4, std::uint32_t(height));
  ihdr[8] = 8;                         // bits per channel
  ihdr[9] = options.alpha ? 6 : 2;     // RGBA or RGB
  ihdr[10] = ihdr[11] = ihdr[12] = 0;  // deflate, adaptive filtering, no interlace
  AppendChunk(out, "IHDR", ihdr, sizeof ihdr);
  for (std::size_t i = 0; i < count; ++i) {
    const Band& b = *m_bands[i];
    const bool last = i + 1 == count;
    std::uint8_t trailer[4];
    Put32(trailer, std::uint32_t(adler));
    Append32(out, std::uint32_t(b.compressedSize + (last ? 4 : 0)));
    out.insert(out.end(), {'I', 'D', 'A', 'T'});
    out.insert(out.end(), b.compressed.data.get(), b.compressed.data.get() + b.compressedSize);
    uLong crc = b.crc;
    if (last) {
      out.insert(out.end(), trailer, trailer + 4);
      crc = crc32(crc, trailer, 4);
    }
    Append32(out, std::uint32_t(crc));
  }
  AppendChunk(out, "IEND", nullptr, 0);
}

}  // namespace engine
