// The game-server frame codec against plain memory work on the same bytes.
//
//   BM_FrameRoundTrip/<n>   encode a frame of n payload bytes (with a fresh
//                           key from a connection's key source), feed it to
//                           the receive buffer in two pieces as a socket may
//                           deliver it (so the buffer
//                           keeps a partial frame and moves it to the front
//                           whenever it reaches the end), take the frame
//   BM_CopyXorBaseline/<n>  memcpy of the n bytes plus the two-byte XOR over
//                           them, word-wise
//
// Both report bytes per second of payload; the round trip aims to stay
// within twice the baseline.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "net/frame_codec.h"
#include "net/frame_key_source.h"
#include "net/receive_buffer.h"

namespace {

constexpr net::FrameKey g_key{0x5A, 0xC3};

std::string Payload(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

void BM_FrameRoundTrip(benchmark::State& state) {
  const std::string payload = Payload(static_cast<std::size_t>(state.range(0)));
  const std::size_t length = payload.size() + net::g_headerLength;
  const std::size_t head = length / 8;  // fed with the frame before
  net::ReceiveBuffer buffer;
  net::FrameKeySource keys;
  net::Frame frame;
  std::vector<std::uint8_t> wire[2] = {std::vector<std::uint8_t>(length), std::vector<std::uint8_t>(length)};
  net::EncodeFrame(0, payload, keys.Next(), g_key, std::span(wire[1]));
  buffer.Append(std::span(wire[1]).first(head));
  std::size_t i = 0;
  for (auto _ : state) {
    const std::span<std::uint8_t> now(wire[i & 1]);
    const std::span<const std::uint8_t> before(wire[~i & 1]);
    net::EncodeFrame(static_cast<std::int64_t>(i), payload, keys.Next(), g_key, now);
    buffer.Append(before.subspan(head));
    buffer.Append(now.first(head));
    if (buffer.TakeFrame(g_key, frame).status != net::DecodeStatus::Complete) state.SkipWithError("no frame");
    benchmark::DoNotOptimize(frame.payload.data());
    ++i;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_CopyXorBaseline(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  // Source and destination 64-byte aligned in one block: memcpy's best case
  // (at odd destination offsets glibc's memcpy of these sizes can be several
  // times slower).
  const std::size_t gap = (n + 63) / 64 * 64;
  std::vector<std::uint8_t> block(2 * gap + 64);
  std::uint8_t* base = block.data() + (64 - reinterpret_cast<std::uintptr_t>(block.data()) % 64) % 64;
  const std::string payload = Payload(n);
  std::memcpy(base, payload.data(), n);
  std::uint8_t* out = base + gap;
  const std::uint64_t mask = 0x0101010101010101ull * (g_key.b0 ^ g_key.b1);
  for (auto _ : state) {
    std::memcpy(out, base, n);
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
      std::uint64_t w;
      std::memcpy(&w, out + k, 8);
      w ^= mask;
      std::memcpy(out + k, &w, 8);
    }
    for (; k < n; ++k) out[k] ^= static_cast<std::uint8_t>(mask);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// 32761: the largest payload a frame carries (32 KB less the header room).
BENCHMARK(BM_FrameRoundTrip)->Arg(16)->Arg(1024)->Arg(32761);
BENCHMARK(BM_CopyXorBaseline)->Arg(16)->Arg(1024)->Arg(32761);

}  // namespace
