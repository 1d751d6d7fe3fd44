/*
 * Refuses a content directory at the first control file found missing or broken. CheckContentFiles
 * reads each file through Required, which turns absence into an error, and runs the two manifests
 * through their parsers only for the exceptions those throw; the parsed results are dropped.
 */
#include "content_files.h"

#include <stdexcept>
#include <string>

#include "core/manifest_config.h"
#include "core/manifest_mapping_config.h"
#include "engine/base/file_system.h"

namespace ombrix {
namespace {

namespace fs = std::filesystem;
using Framework::IO::manifest_json::Keys;

// The file's text; a missing file is an error that says what it is for.
std::string Required(const fs::path& file, const char* what) {
  std::optional<std::string> text = engine::FileSystem::ReadFile(file);
  if (!text) throw std::runtime_error(file.string() + ": missing (" + what + ")");
  return *std::move(text);
}

}  // namespace

void CheckContentFiles(const fs::path& dir) {
  // Selects the overloads that do not throw; a path that cannot be examined counts as absent in
  // this test.
  std::error_code ec;
  if (!fs::exists(dir / "Manifest.json", ec) && !fs::exists(dir / "launch.json", ec) &&
      fs::is_directory(dir / "res", ec))
    throw std::runtime_error(dir.string() +
                             ": neither packed content (no Manifest.json) nor a source tree (no launch.json)");
  // Only the presence of this file is checked here; its text is dropped unparsed.
  Required(dir / "launch.json", "the launch settings; 'ombrix pack' writes it");
  const fs::path manifest = dir / "Manifest.json";
  Framework::IO::ManifestConfig::Parse(
      Required(manifest, "the bundle list; run 'ombrix pack' on a source tree, or give one with launch.json and res/"),
      manifest.string(), Keys::Required);
  const fs::path mapping = dir / "ManifestMapping.json";
  Framework::IO::ManifestMappingConfig::Parse(Required(mapping, "the asset-to-bundle mapping; 'ombrix pack' writes it"),
                                              mapping.string(), Keys::Required);
}

}  // namespace ombrix
