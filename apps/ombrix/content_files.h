// The control files of a content directory, checked before a run starts,
// so that a broken one is reported as itself rather than later as a missing
// module or asset: launch.json, Manifest.json and ManifestMapping.json must
// exist, and the two manifests must hold every key the packer writes, each
// value of its type. A directory that has res/ but neither Manifest.json nor
// launch.json is neither packed content nor a source tree, and is named so.
#pragma once

#include <filesystem>

namespace ombrix {

// Throws std::runtime_error (engine::JsonError for the documents) with one
// line naming the file and, for a document, the key.
void CheckContentFiles(const std::filesystem::path& dir);

}  // namespace ombrix
