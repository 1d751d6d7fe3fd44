// Turns the bytes of a content entry into an engine object, through the
// kind its extension is registered for (asset_kind.h):
//   .png .jpg .jpeg   Texture2D (readable pixels, clamped at the edges)
//   .prefab           object template (SceneObject, via ReadTemplate)
//   .mat              Material       .shader  Shader (registered)
//   .sprite           Sprite (of a texture asset)
//   .sheet            SpriteSheet (named sprites of a texture asset)
//   .asset            ConfigAsset (JSON)
//   .ttf .otf         Font (registered by the text module)
//   .markimg          Framework::MarkImg (registered by the widgets)
//   anything else     TextAsset (.bytes, .txt, .json, .lua, ...)
// The object is named after the entry's file name without extension, except
// a shader, which keeps the name it declares.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template_reader.h"
#include "engine/base/object.h"

namespace engine {

// An entry whose content is not what its extension says. what() names the
// entry and the fault.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `where` names the entry in messages; `resolve` finds assets that templates
// refer to. Throws AssetError.
Ref<Object> ReadAsset(const std::string& entryName, std::vector<std::uint8_t> bytes, const std::string& where,
                      const AssetResolver& resolve);

// The asset entry names an entry refers to, sorted and unique: the assets of
// a template, the textures of a material, the texture of a sprite; none for
// other kinds. Throws AssetError for a document whose references cannot be
// read.
std::vector<std::string> AssetReferences(const std::string& entryName, std::string_view text, const std::string& where);

// "login" for "assets/res/ui/prefab/login.prefab".
std::string AssetObjectName(const std::string& entryName);

}  // namespace engine
