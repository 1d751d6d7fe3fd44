#include "net/receive_buffer.h"

#include <algorithm>
#include <stdexcept>

namespace net {

ReceiveBuffer::ReceiveBuffer() : m_bytes(std::make_unique_for_overwrite<std::uint8_t[]>(g_capacity)) {}

std::span<std::uint8_t> ReceiveBuffer::WritableTail() {
  if (m_start == m_end) {
    m_start = m_end = 0;
  } else if (m_end == g_capacity && m_start > 0) {
    CopyForward(m_bytes.get(), m_bytes.get() + m_start, Length());
    m_end -= m_start;
    m_start = 0;
  }
  return {m_bytes.get() + m_end, g_capacity - m_end};
}

void ReceiveBuffer::Commit(std::size_t count) {
  if (count > g_capacity - m_end) throw std::out_of_range("receive buffer overrun");
  m_end += count;
}

std::size_t ReceiveBuffer::Append(std::span<const std::uint8_t> bytes) {
  std::size_t copied = 0;
  while (copied < bytes.size()) {
    const std::span<std::uint8_t> room = WritableTail();
    if (room.empty()) break;
    const std::size_t n = std::min(room.size(), bytes.size() - copied);
    CopyForward(room.data(), bytes.data() + copied, n);
    Commit(n);
    copied += n;
  }
  return copied;
}

DecodeResult ReceiveBuffer::TakeFrame(FrameKey privateKey, Frame& frame) {
  const DecodeResult result = DecodeFrame(Data(), privateKey, frame);
  if (result.status == DecodeStatus::Complete) {
    m_start += static_cast<std::size_t>(result.length);
    if (m_start == m_end) m_start = m_end = 0;
  }
  return result;
}

}  // namespace net
