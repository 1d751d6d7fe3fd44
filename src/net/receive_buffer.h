// The connection's receive buffer: a fixed array of 40960 bytes, allocated
// once, into which the socket reads and from which whole frames are cut.
//
// Valid bytes are [start, end). Taking a frame only advances start; the
// unconsumed tail moves to the front only when the socket has more to give
// and no room is left behind it (for Append: not room enough for the
// bytes), so a stream of frames costs one move per buffer fill instead of
// one per frame. A frame is at most 32767 bytes, so a
// full buffer always holds a complete frame (or a malformed header) at its
// start, and reading at most the free room never stalls the stream.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "net/frame_codec.h"

namespace net {

class ReceiveBuffer {
 public:
  static constexpr std::size_t g_capacity = 40960;

  ReceiveBuffer();

  // Valid, not yet consumed bytes.
  std::size_t Length() const { return m_end - m_start; }
  std::size_t FreeRoom() const { return g_capacity - Length(); }
  std::span<const std::uint8_t> Data() const { return {m_bytes.get() + m_start, Length()}; }

  // Room to read into behind the valid bytes (moving them to the front first
  // when there is none behind them); empty when the buffer is full. Commit
  // then counts the bytes written there.
  std::span<std::uint8_t> WritableTail() {
    if (m_end == g_capacity || m_start == m_end) MoveToFront();
    return {m_bytes.get() + m_end, g_capacity - m_end};
  }
  void Commit(std::size_t count) {
    if (count > g_capacity - m_end) throw std::out_of_range("receive buffer overrun");
    m_end += count;
  }

  // Copies as many of the bytes as there is free room for, in one copy (the
  // valid bytes move to the front first when the bytes do not fit behind
  // them); returns the count.
  std::size_t Append(std::span<const std::uint8_t> bytes) {
    // The end is read once and written once after the copy: a byte store
    // may alias it, and every reload would wait for the store before it.
    std::size_t end = m_end;
    std::size_t n = bytes.size();
    if (n > g_capacity - end) {
      MoveToFront();
      end = m_end;
      n = std::min(n, g_capacity - end);
    }
    CopyForward(m_bytes.get() + end, bytes.data(), n);
    m_end = end + n;
    return n;
  }

  // Decodes the frame at the front; a complete one is consumed. The
  // positions are read before the decode's byte stores, as in Append.
  DecodeResult TakeFrame(FrameKey privateKey, Frame& frame) {
    const std::size_t start = m_start, end = m_end;
    const DecodeResult result = DecodeFrame({m_bytes.get() + start, end - start}, privateKey, frame);
    if (result.status == DecodeStatus::Complete) {
      const std::size_t next = start + static_cast<std::size_t>(result.length);
      if (next == end)
        m_start = m_end = 0;
      else
        m_start = next;
    }
    return result;
  }

  void Clear() { m_start = m_end = 0; }

 private:
  // Moves the valid bytes to offset 0.
  void MoveToFront();

  std::unique_ptr<std::uint8_t[]> m_bytes;
  std::size_t m_start = 0;
  std::size_t m_end = 0;
};

}  // namespace net
