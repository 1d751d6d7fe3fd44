// The header entry of an asset bundle: a small JSON object
//   {"format": 1, "name": "<bundle name>", "streamedScene": false}
// stored under kBundleHeaderEntry.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

inline constexpr const char* kBundleHeaderEntry = "ombrix-bundle.json";

struct BundleHeader {
  std::string name;
  bool streamedScene = false;
};

std::string WriteBundleHeader(const BundleHeader& header);
// Throws std::runtime_error saying what is wrong with the header.
BundleHeader ReadBundleHeader(std::string_view text);

}  // namespace engine
