// The content packer: turns a content tree laid out by asset path into the
// directory that `ombrix run --content` reads — asset bundles, the manifest
// ("Manifest.json"), the asset-to-bundle mapping ("ManifestMapping.json") and
// the files that the host reads as they are.
//
// Rules, for a file at the relative path P of the tree (asset path: P
// lower-cased):
//   - "launch.json" (required), "app.json" (without it the application
//     record takes its defaults), "scene.prefab" and the folder
//     "Resources/" at the top are copied unchanged;
//   - "res/lua/<m>.lua" becomes the entry "assets/res/lua/<m>.bytes",
//     byte-complemented, in the bundle "res/lua/<m>.ombrix";
//   - any other file becomes the entry "assets/" + asset path in the bundle
//     named after its asset path with the extension replaced by ".ombrix",
//     unless its folder holds a "bundle.json" ({"name": "res/ui/common.ombrix"})
//     that names one bundle for the folder's files (not its subfolders');
//   - names that start with "." are left out.
// Templates (".prefab") give their bundle a dependency on the bundle of every
// asset they refer to. Every template and the scene file are built as the host
// loads them (component types, fields, values, references inside the tree,
// and each referenced asset made from its file, templates in turn), so one the
// host would refuse fails the pack; the objects built for this are destroyed
// before anything is written. Output is deterministic: the same tree gives the
// same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace ombrix {

// Content that cannot be packed; what() names the file and what is wrong.
class PackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PackSummary {
  std::size_t assets = 0;          // asset paths mapped
  std::size_t bundles = 0;         // bundles written
  std::size_t copied = 0;          // files copied as they are
  std::uint64_t bundleBytes = 0;   // total size of the bundles
  bool appRecordDefaults = false;  // the tree has no app.json
};

// The line that says why a tree without app.json still packs and runs.
std::string AppRecordDefaultsNote(const std::filesystem::path& source);

// Packs the tree at `source` into `output`. The result is built in a
// temporary folder beside `output` and replaces it by renames only when
// everything succeeded, so a failure leaves `output` as it was. `output` must
// be nothing, an empty folder or an earlier pack's output (a folder with
// "Manifest.json" at its top); any other folder is refused untouched, so a
// mistyped OUT never wipes a folder of other files. Throws PackError.
PackSummary PackContent(const std::filesystem::path& source, const std::filesystem::path& output);

}  // namespace ombrix
