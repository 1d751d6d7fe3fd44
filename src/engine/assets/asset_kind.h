// The kinds of content entry the asset reader knows, one record per kind,
// found by the entry's file extension. The assets module registers the kinds
// it can read itself (textures, templates, materials, sprites, shaders,
// configuration assets); a module above it adds its own with
// OMBRIX_ASSET_KIND from a static initialiser (the text module adds fonts).
// An extension no kind claims reads as a TextAsset. The packer builds every
// entry through the same readers, so a kind's reader is also its pack check.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template_reader.h"
#include "engine/base/object.h"

namespace engine {

struct AssetKind {
  // Lower-case extensions without the dot ("png", "jpg").
  std::vector<std::string> extensions;
  // Builds the object; throws with a message that names `where`.
  Ref<Object> (*read)(std::vector<std::uint8_t> bytes, const std::string& where,
                      const AssetResolver& resolve) = nullptr;
  // The asset entry names a document of this kind refers to; null for kinds
  // that refer to nothing.
  std::vector<std::string> (*references)(std::string_view text, const std::string& where) = nullptr;
  // The object keeps the name it declares (a shader's "UI/UIEffect") instead
  // of taking the entry's file name.
  bool keepsDeclaredName = false;
};

class AssetKinds {
 public:
  // Throws std::logic_error for an extension another kind has claimed.
  static void Register(AssetKind kind);
  // The kind for a lower-case extension, or nullptr.
  static const AssetKind* Find(std::string_view extension);
};

namespace detail {
struct AssetKindRegistrar {
  explicit AssetKindRegistrar(AssetKind kind) { AssetKinds::Register(std::move(kind)); }
};
}  // namespace detail

#define OMBRIX_ASSET_KIND_CONCAT2(a, b) a##b
#define OMBRIX_ASSET_KIND_CONCAT(a, b) OMBRIX_ASSET_KIND_CONCAT2(a, b)
// At namespace scope in a .cpp: OMBRIX_ASSET_KIND({.extensions = {"ttf"}, .read = &ReadFont});
#define OMBRIX_ASSET_KIND(...)                                                                         \
  static const ::engine::detail::AssetKindRegistrar OMBRIX_ASSET_KIND_CONCAT(g_assetKind_, __LINE__) { \
    ::engine::AssetKind __VA_ARGS__                                                                    \
  }

}  // namespace engine
