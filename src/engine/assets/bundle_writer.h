// Writes an asset bundle (see asset_bundle.h): a ZIP archive with one entry
// per object and the header entry. The output depends only on the bundle
// name, the flag and the set of entries: entries are written in name order
// with fixed time stamps, so the same input gives byte-identical bundles.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class BundleWriter {
 public:
  // Throws std::invalid_argument for an empty bundle name.
  explicit BundleWriter(std::string bundleName, bool streamedScene = false);

  // Entry names are full lower-case paths ("assets/res/ui/prefab/login.prefab").
  // Throws std::invalid_argument for a name used twice, an empty name, a name
  // with upper-case letters, a backslash, a leading '/', or the header
  // entry's name.
  void Add(std::string entryName, std::vector<std::uint8_t> data);

  // The bundle's bytes. Throws std::runtime_error if the archive cannot be
  // written.
  std::vector<std::uint8_t> Finish();

 private:
  std::string m_bundleName;
  bool m_streamedScene;
  std::map<std::string, std::vector<std::uint8_t>> m_entries;
};

}  // namespace engine
