// The game-server frame codec against plain memory work on the same bytes.
//
//   BM_FrameRoundTrip/<n>   encode a frame of n payload bytes (with a fresh
//                           key from a connection's key source), feed it to
//                           the receive buffer in two pieces as a socket may
//                           deliver it (so the buffer keeps a partial frame
//                           and moves it to the front whenever it reaches
//                           the end), take the frame. Batches of round trips
//                           alternate with batches of the baseline below, and
//                           the counters give frame_ns and baseline_ns per
//                           operation and their ratio (the aim: at most 2)
//   BM_CopyXorBaseline/<n>  memcpy of the n bytes plus the two-byte XOR over
//                           them, word-wise, alone, in bytes per second
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "net/frame_codec.h"
#include "net/frame_key_source.h"
#include "net/receive_buffer.h"

namespace {

constexpr net::FrameKey g_key{0x5A, 0xC3};
constexpr int kFrameBatch = 1000;

std::string Payload(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

// One connection's worth of state for the round trip.
class RoundTrip {
 public:
  explicit RoundTrip(std::size_t n)
      : m_payload(Payload(n)),
        m_length(n + net::g_headerLength),
        m_head(m_length / 8),
        m_wire{std::vector<std::uint8_t>(m_length), std::vector<std::uint8_t>(m_length)},
        m_now(m_wire[0]),
        m_before(m_wire[1]) {
    net::EncodeFrame(0, m_payload, m_keys.Next(), g_key, m_before);
    m_buffer.Append(m_before.first(m_head));
  }

  // Returns false when no whole frame came out. What the loop itself
  // needs is held in locals, as the connection's own code would hold it,
  // so that the time is the codec's and the buffer's.
  [[gnu::noinline, gnu::aligned(64)]] bool Run(int count) {
    const std::string_view payload = m_payload;
    const std::size_t head = m_head;
    std::span<std::uint8_t> now = m_now, before = m_before;
    std::int64_t code = m_code;
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
      net::EncodeFrame(++code, payload, m_keys.Next(), g_key, now);
      m_buffer.Append(before.subspan(head));
      m_buffer.Append(now.first(head));
      ok = m_buffer.TakeFrame(g_key, m_frame).status == net::DecodeStatus::Complete;
      benchmark::DoNotOptimize(m_frame.payload.data());
      // The frame encoded now and the one before it swap places each time.
      std::swap(now, before);
    }
    m_now = now, m_before = before;
    m_code = code;
    return ok;
  }

 private:
  const std::string m_payload;
  const std::size_t m_length;
  const std::size_t m_head;  // fed with the frame before
  net::ReceiveBuffer m_buffer;
  net::FrameKeySource m_keys;
  net::Frame m_frame;
  std::vector<std::uint8_t> m_wire[2];
  std::span<std::uint8_t> m_now, m_before;
  std::int64_t m_code = 0;
};

// memcpy plus the XOR, on source and destination 64-byte aligned in one
// block: memcpy's best case (at odd destination offsets glibc's memcpy of
// these sizes can be several times slower).
class CopyXor {
 public:
  explicit CopyXor(std::size_t n) : m_n(n), m_block(2 * Gap(n) + 64) {
    m_base = m_block.data() + (64 - reinterpret_cast<std::uintptr_t>(m_block.data()) % 64) % 64;
    const std::string payload = Payload(n);
    std::memcpy(m_base, payload.data(), n);
    m_out = m_base + Gap(n);
  }

  [[gnu::noinline, gnu::aligned(64)]] void Run(int count) {
    const std::size_t n = m_n;
    const std::uint64_t mask = 0x0101010101010101ull * (g_key.b0 ^ g_key.b1);
    for (int i = 0; i < count; ++i) {
      std::memcpy(m_out, m_base, n);
      std::size_t k = 0;
      for (; k + 8 <= n; k += 8) {
        std::uint64_t w;
        std::memcpy(&w, m_out + k, 8);
        w ^= mask;
        std::memcpy(m_out + k, &w, 8);
      }
      for (; k < n; ++k) m_out[k] ^= static_cast<std::uint8_t>(mask);
      benchmark::DoNotOptimize(m_out);
      benchmark::ClobberMemory();
    }
  }

 private:
  static std::size_t Gap(std::size_t n) { return (n + 63) / 64 * 64; }

  const std::size_t m_n;
  std::vector<std::uint8_t> m_block;
  std::uint8_t* m_base;
  std::uint8_t* m_out;
};

template <class F>
double Nanoseconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

void BM_FrameRoundTrip(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  RoundTrip roundTrip(n);
  CopyXor baseline(n);
  double frame = 0, copyXor = 0;
  for (auto _ : state) {
    bool ok = true;
    frame += Nanoseconds([&] { ok = roundTrip.Run(kFrameBatch); });
    if (!ok) state.SkipWithError("no frame");
    copyXor += Nanoseconds([&] { baseline.Run(kFrameBatch); });
  }
  const double ops = static_cast<double>(state.iterations()) * kFrameBatch;
  state.counters["frame_ns"] = frame / ops;
  state.counters["baseline_ns"] = copyXor / ops;
  state.counters["ratio"] = frame / copyXor;
}

void BM_CopyXorBaseline(benchmark::State& state) {
  CopyXor baseline(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) baseline.Run(1);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// 32761: the largest payload a frame carries (32 KB less the header room).
BENCHMARK(BM_FrameRoundTrip)->Arg(16)->Arg(1024)->Arg(32761);
BENCHMARK(BM_CopyXorBaseline)->Arg(16)->Arg(1024)->Arg(32761);

}  // namespace
