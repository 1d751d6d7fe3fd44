// libFuzzer target for the manifest documents: any text read as
// Manifest.json (with the packer's keys required or not) or as
// ManifestMapping.json gives a record or an engine::JsonError, never a
// crash or another exception; a record read with every key required reads
// the same without that requirement, and a record answers its queries.
//
// Input: byte 0 picks the document and the keys; the rest is its text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/manifest_config.h"
#include "core/manifest_mapping_config.h"
#include "engine/base/json_file.h"
#include "engine/base/log.h"
#include "fuzz_support.h"

namespace {

using Framework::IO::ManifestConfig;
using Framework::IO::ManifestMappingConfig;
using Framework::IO::manifest_json::Keys;
using fuzz::Check;

void ReadManifest(std::string_view text, Keys keys) {
  const engine::Ref<ManifestConfig> config = ManifestConfig::Parse(text, "Manifest.json", keys);
  for (const auto& [name, entry] : config->data()) {
    Check(config->Contains(name));
    Check(&config->GetDependencies(name) == &entry->dependencies());
  }
  Check(config->GetDependencies("\x01 no such bundle").empty());
  if (keys == Keys::Required) {
    const engine::Ref<ManifestConfig> lenient = ManifestConfig::Parse(text, "Manifest.json", Keys::Optional);
    Check(lenient->version() == config->version() && lenient->data().size() == config->data().size());
  }
}

void ReadMapping(std::string_view text, Keys keys) {
  const engine::Ref<ManifestMappingConfig> mapping = ManifestMappingConfig::Parse(text, "ManifestMapping.json", keys);
  for (const auto& [asset, bundle] : mapping->data()) Check(mapping->Get(asset) == bundle);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const Keys keys = (data[0] & 1) ? Keys::Required : Keys::Optional;
  try {
    if (data[0] & 2)
      ReadMapping(text, keys);
    else
      ReadManifest(text, keys);
  } catch (const engine::JsonError&) {
  }
  return 0;
}
