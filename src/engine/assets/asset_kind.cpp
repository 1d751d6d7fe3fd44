#include "engine/assets/asset_kind.h"

#include <memory>
#include <stdexcept>

namespace engine {

namespace {
// Filled by static initialisers before main and only read after that, so
// the process's rather than an engine's.
std::vector<AssetKind>& Kinds() {
  static std::vector<AssetKind> kinds;
  return kinds;
}
}  // namespace

void AssetKinds::Register(AssetKind kind) {
  for (const std::string& ext : kind.extensions)
    if (Find(ext)) throw std::logic_error("The asset extension '." + ext + "' is registered twice");
  Kinds().push_back(std::move(kind));
}

const AssetKind* AssetKinds::Find(std::string_view extension) {
  for (const AssetKind& kind : Kinds())
    for (const std::string& ext : kind.extensions)
      if (ext == extension) return &kind;
  return nullptr;
}

}  // namespace engine
