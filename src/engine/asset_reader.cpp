#include "engine/asset_reader.h"

namespace engine {

Ref<Object> ReadAsset(const std::string& entryName, std::vector<std::uint8_t>, const std::string& where, const AssetResolver&) {
  throw AssetError(where + ": " + entryName + ": not built yet");
}
std::string AssetObjectName(const std::string& entryName) { return entryName; }

}  // namespace engine
