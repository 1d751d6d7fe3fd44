/*
 * Allocates the array uninitialised and moves unread bytes down to offset 0 without changing
 * Length().
 */
#include "net/receive_buffer.h"

namespace net {

ReceiveBuffer::ReceiveBuffer() : m_bytes(std::make_unique_for_overwrite<std::uint8_t[]>(g_capacity)) {}

void ReceiveBuffer::MoveToFront() {
  if (m_start > 0) CopyForward(m_bytes.get(), m_bytes.get() + m_start, Length());
  m_end -= m_start;
  m_start = 0;
}

}  // namespace net
