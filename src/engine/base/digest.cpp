/*
 * Computes MD5 digests through OpenSSL and renders them as hexadecimal text. Memory and file input
 * share one sequence: create a context, feed it with Add as often as needed, then call Finish
 * once. A failing OpenSSL call ends in an exception.
 */
#include "engine/base/digest.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// Reports the earliest error in OpenSSL's queue, then empties the queue so that leftovers do not
// turn up in a later message. With an empty queue (code 0) the message holds only `what`.
[[noreturn]] void ThrowLibraryError(const char* what) {
  unsigned long code = ERR_get_error();
  std::string message = std::string("MD5: ") + what;
  if (code != 0) {
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    message += ": ";
    message += text;
  }
  ERR_clear_error();
  throw std::runtime_error(message);
}

// One running MD5 computation.
class Md5Context {
 public:
  // The unique_ptr is already built when the body runs, so the context is freed even if starting
  // the digest throws.
  Md5Context() : m_ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
    if (!m_ctx) ThrowLibraryError("cannot create a digest context");
    if (EVP_DigestInit_ex(m_ctx.get(), EVP_md5(), nullptr) != 1) ThrowLibraryError("cannot start the digest");
  }
  void Add(const void* data, std::size_t size) {
    // An empty input is skipped, so the null pointer of an empty string_view is not handed to
    // OpenSSL.
    if (size > 0 && EVP_DigestUpdate(m_ctx.get(), data, size) != 1) ThrowLibraryError("cannot digest the data");
  }
  // Finalizes the context, so nothing may be added afterwards.
  Digest::Md5Bytes Finish() {
    Digest::Md5Bytes out{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_ctx.get(), out.data(), &length) != 1 || length != out.size())
      ThrowLibraryError("cannot finish the digest");
    return out;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_ctx;
};

}  // namespace

Digest::Md5Bytes Digest::Md5(const void* data, std::size_t size) {
  Md5Context ctx;
  ctx.Add(data, size);
  return ctx.Finish();
}

Digest::Md5Bytes Digest::Md5(std::string_view bytes) { return Md5(bytes.data(), bytes.size()); }

std::string Digest::Md5Hex(const void* data, std::size_t size) {
  Md5Bytes d = Md5(data, size);
  return Hex(d.data(), d.size());
}

std::string Digest::Md5Hex(std::string_view bytes) { return Md5Hex(bytes.data(), bytes.size()); }

std::optional<std::string> Digest::Md5HexOfFile(const std::filesystem::path& path) {
  std::error_code ec;
  // With the error_code overload a failed status check does not throw; it counts as no regular
  // file.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("MD5: cannot read '" + path.string() + "': " + std::strerror(errno));
  Md5Context ctx;
  std::vector<char> buffer(64 * 1024);
  while (in) {
    // The last read usually comes up short and sets the fail state, yet gcount still tells how
    // many bytes arrived. A file of 100 KiB is added as 65536 and then 36864 bytes.
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    ctx.Add(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  // Reaching the end of the file also stops the loop; only badbit marks a real read error.
  if (in.bad()) throw std::runtime_error("MD5: error while reading '" + path.string() + "'");
  Md5Bytes d = ctx.Finish();
  return Hex(d.data(), d.size());
}

std::string Digest::Hex(const void* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::string out(size * 2, '0');
  for (std::size_t i = 0; i < size; ++i) {
    // High half first: 0xAF becomes "af". The bytes are read as unsigned, which keeps both indexes
    // within 0 to 15.
    out[2 * i] = kDigits[p[i] >> 4];
    out[2 * i + 1] = kDigits[p[i] & 0x0F];
  }
  return out;
}

}  // namespace engine
