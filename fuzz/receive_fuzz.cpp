// libFuzzer target for the receive step: an arbitrary byte stream, fed to
// the receive buffer in chunks of varying size with one frame taken per
// step (as the connection does once per frame), must never crash or read
// outside the buffer, and must deliver exactly the well-formed frames that a
// plain front-to-back parse of the whole stream finds, in order, stopping at
// the same malformed header if there is one.
//
// Input: byte 0 seeds the chunk sizes; the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "net/frame_codec.h"
#include "net/i_message.h"
#include "net/receive_buffer.h"

namespace {

constexpr net::FrameKey g_key{0x5A, 0xC3};

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::uint32_t seed = data[0] * 2654435761u + 1;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);

  std::vector<net::Frame> expected;
  net::DecodeResult end;
  for (std::size_t at = 0;;) {
    net::Frame frame;
    end = net::DecodeFrame(stream.subspan(at), g_key, frame);
    if (end.status != net::DecodeStatus::Complete) break;
    at += static_cast<std::size_t>(end.length);
    expected.push_back(std::move(frame));
  }

  net::ReceiveBuffer buffer;
  std::size_t fed = 0;
  std::size_t got = 0;
  for (;;) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t chunk = (seed >> 8) % ((seed & 1) ? 64 : 70000);
    fed += buffer.Append(stream.subspan(fed, std::min(chunk, stream.size() - fed)));
    Check(buffer.Length() <= net::ReceiveBuffer::g_capacity);
    net::Frame frame;
    const net::DecodeResult r = buffer.TakeFrame(g_key, frame);
    if (r.status == net::DecodeStatus::Complete) {
      Check(got < expected.size());
      Check(frame.code == expected[got].code && frame.payload == expected[got].payload);
      ++got;
      IMessage text;
      text.MergeFrom(frame.payload);
      IMessage again;
      again.MergeFrom(text.data());
      Check(again.data() == text.data());  // the decoded text is well-formed UTF-8
      continue;
    }
    if (r.status == net::DecodeStatus::Malformed) {
      Check(end.status == net::DecodeStatus::Malformed && r.length == end.length);
      break;
    }
    // Incomplete: a full buffer always holds a whole frame, so only the end
    // of the stream stops it.
    Check(buffer.FreeRoom() > 0);
    if (fed == stream.size()) {
      Check(end.status == net::DecodeStatus::Incomplete);
      break;
    }
  }
  Check(got == expected.size());
  return 0;
}
