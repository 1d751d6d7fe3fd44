// The read side of a bundle file: an open ZIP archive (from a file or from
// bytes in memory), its index of entries by lower-case name and the parsed
// header. Used by AssetBundle; not thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/bundle_header.h"

struct zip;

namespace engine {

// A bundle that cannot be opened or an entry that cannot be read; what()
// says why (without naming the bundle, which the caller does).
class BundleArchiveError : public std::runtime_error {
 public:
  explicit BundleArchiveError(const std::string& what, bool missingFile = false)
      : std::runtime_error(what), m_missingFile(missingFile) {}
  // The file does not exist (as opposed to one that exists but is damaged).
  bool missingFile() const noexcept { return m_missingFile; }

 private:
  bool m_missingFile;
};

class BundleArchive {
 public:
  // Throw BundleArchiveError for a missing, truncated or damaged archive or
  // one without a valid header.
  static std::unique_ptr<BundleArchive> OpenFile(const std::string& path);
  static std::unique_ptr<BundleArchive> OpenMemory(std::vector<std::uint8_t> bytes);
  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  const BundleHeader& Header() const { return m_header; }
  bool Has(const std::string& lowerName) const { return m_index.count(lowerName) != 0; }
  // Object entries (the header excluded), sorted.
  std::vector<std::string> Names() const;
  // The entry's data, checked against its CRC. Throws BundleArchiveError
  // for a damaged entry or one larger than kMaxEntrySize.
  std::vector<std::uint8_t> Read(const std::string& lowerName) const;

  static constexpr std::uint64_t kMaxEntrySize = std::uint64_t(1) << 30;

 private:
  BundleArchive(zip* archive, std::vector<std::uint8_t> bytes);
  static std::unique_ptr<BundleArchive> Finish(std::unique_ptr<BundleArchive> archive);
  std::vector<std::uint8_t> ReadIndex(std::uint64_t index) const;

  zip* m_zip;
  std::vector<std::uint8_t> m_bytes;  // backing store of a memory archive
  std::map<std::string, std::uint64_t> m_index;
  BundleHeader m_header;
};

}  // namespace engine
