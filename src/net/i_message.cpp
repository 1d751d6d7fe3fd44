#include "net/i_message.h"

#include <cstring>

#include "engine/base/utf8.h"

namespace {

// The length of the well-formed UTF-8 prefix of the bytes. ASCII, the
// common case, is checked eight bytes at a time.
std::size_t WellFormedPrefix(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (i + 8 <= bytes.size()) {
      std::uint64_t w;
      std::memcpy(&w, bytes.data() + i, sizeof w);
      if ((w & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const std::size_t at = i;
    if (engine::utf8::Decode(bytes, i) == engine::utf8::g_replacement && bytes.substr(at, 3) != "\xEF\xBF\xBD")
      return at;
  }
  return bytes.size();
}

std::string WellFormed(std::string_view bytes) {
  std::size_t valid = WellFormedPrefix(bytes);
  if (valid == bytes.size()) return std::string(bytes);
  std::string out(bytes.substr(0, valid));
  for (std::size_t i = valid; i < bytes.size();) engine::utf8::Append(out, engine::utf8::Decode(bytes, i));
  return out;
}

}  // namespace

void IMessage::MergeFrom(std::string_view bytes) { m_data = WellFormed(bytes); }

std::string IMessage::ToByteArray() const { return WellFormed(m_data); }
