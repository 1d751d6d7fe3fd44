/*
 * Finds both headers of a zip entry by scanning the raw bytes for their signatures, and changes
 * one byte of the CRC stored in each. The file version loads the archive, runs the in-memory
 * version on it and writes the result back over the same path.
 */
#include "support/damaged_bundle.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

int DamageEntryCrc(std::vector<std::uint8_t>& archive, const std::string& entryName) {
  // Local file header "PK\3\4": CRC at 14, name at 30. Central directory
  // header "PK\1\2": CRC at 16, name at 46.
  struct Header {
    std::uint8_t kind;
    std::size_t crcAt;
    std::size_t nameAt;
  };
  int changed = 0;
  for (const Header h : {Header{3, 14, 30}, Header{1, 16, 46}}) {
    // The bound keeps the whole name inside the archive, and with it the signature and CRC bytes,
    // which lie before the name. An archive shorter than that is never read.
    for (std::size_t at = 0; at + h.nameAt + entryName.size() <= archive.size(); ++at) {
      if (archive[at] != 'P' || archive[at + 1] != 'K' || archive[at + 2] != h.kind || archive[at + 3] != h.kind + 1)
        continue;
      const auto name = archive.begin() + static_cast<long>(at + h.nameAt);
      if (!std::equal(entryName.begin(), entryName.end(), name)) continue;
      // XOR with a nonzero value always alters the byte, and a second run on the same entry
      // restores it.
      archive[at + h.crcAt] ^= 0x5A;
      ++changed;
    }
  }
  return changed;
}

void DamageEntryCrc(const std::filesystem::path& archive, const std::string& entryName) {
  std::vector<std::uint8_t> bytes;
  {
    std::ifstream in(archive, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + archive.string());
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (DamageEntryCrc(bytes, entryName) == 0)
    throw std::runtime_error("no entry " + entryName + " in " + archive.string());
  std::ofstream out(archive, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + archive.string());
}

}  // namespace testing_support
