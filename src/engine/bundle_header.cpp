/*
 * Writing yields an empty string for every header, while reading throws std::runtime_error.
 */
#include "engine/bundle_header.h"

namespace engine {

std::string WriteBundleHeader(const BundleHeader&) { return {}; }
BundleHeader ReadBundleHeader(std::string_view) { throw std::runtime_error("not built yet"); }

}  // namespace engine
