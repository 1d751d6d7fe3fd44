/*
 * Decodes entry bytes into engine objects by looking up the reader registered for the entry's
 * extension. The registrations below run as static initialisers and fill the table that ReadAsset
 * and AssetReferences search later. Readers that take the resolver can load further assets while
 * they parse, so one ReadAsset call may lead to others. Both functions turn standard exceptions
 * from the kinds into AssetError, the one type their callers need to expect.
 */
#include "engine/assets/asset_reader.h"

#include <string_view>

#include "engine/assets/asset_kind.h"
#include "engine/assets/bundle_archive.h"
#include "engine/assets/config_asset.h"
#include "engine/assets/text_asset.h"
#include "engine/base/ascii.h"
#include "engine/graphics/image_codec.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_sheet.h"
#include "engine/graphics/texture2d.h"

namespace engine {

namespace {

// Only a dot after the last slash counts: "ui/Icon.PNG" gives "png", while "res.v2/readme" gives
// an empty string because its dot belongs to the folder. The result is lower-cased since
// AssetKinds::Find compares exactly.
std::string Extension(const std::string& entryName) {
  std::size_t slash = entryName.rfind('/');
  std::size_t dot = entryName.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return AsciiLower(entryName.substr(dot + 1));
}

// A view into `bytes`, valid only while that vector lives and is not changed.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Ref<Object> ReadTexture(std::vector<std::uint8_t> bytes, const std::string& where, const AssetResolver&) {
  // Mostly sprites and atlases: an edge sample must not blend in the
  // opposite edge. Scripts set Repeat where a texture tiles.
  Ref<Texture2D> texture = DecodeImage(bytes, where);
  texture->SetWrapMode(TextureWrapMode::Clamp);
  return texture;
}

Ref<Object> ReadShader(std::vector<std::uint8_t> bytes, const std::string& where, const AssetResolver&) {
  Ref<Shader> shader = Shader::Parse(AsText(bytes), where);
  Shader::Register(shader);
  return shader;
}

OMBRIX_ASSET_KIND({.extensions = {"png", "jpg", "jpeg"}, .read = &ReadTexture});
// The reader of a kind whose documents are text read with the resolver.
template <auto Parse>
Ref<Object> FromText(std::vector<std::uint8_t> bytes, const std::string& where, const AssetResolver& resolve) {
  // `Parse` is a template argument, so each instantiation is a plain function whose address fits
  // AssetKind::read, which could not hold a capturing lambda.
  return Parse(AsText(bytes), where, resolve);
}

Ref<Object> ReadConfig(std::vector<std::uint8_t> bytes, const std::string& where, const AssetResolver&) {
  return ConfigAsset::Parse(AsText(bytes), where);
}

OMBRIX_ASSET_KIND({.extensions = {"prefab"}, .read = &FromText<&ReadTemplate>, .references = &TemplateAssetReferences});
OMBRIX_ASSET_KIND({.extensions = {"mat"},
                   .read = &FromText<&Material::Parse>,
                   .references = &Material::TextureReferences});
OMBRIX_ASSET_KIND({.extensions = {"sprite"},
                   .read = &FromText<&Sprite::Parse>,
                   .references = &Sprite::TextureReferences});
OMBRIX_ASSET_KIND({.extensions = {"sheet"},
                   .read = &FromText<&SpriteSheet::Parse>,
                   .references = &SpriteSheet::TextureReferences});
OMBRIX_ASSET_KIND({.extensions = {"shader"}, .read = &ReadShader, .keepsDeclaredName = true});
OMBRIX_ASSET_KIND({.extensions = {"asset"}, .read = &ReadConfig});

}  // namespace

std::vector<std::string> AssetReferences(const std::string& entryName, std::string_view text,
                                         const std::string& where) {
  const AssetKind* kind = AssetKinds::Find(Extension(entryName));
  // An unclaimed extension and a kind without a references function both mean that the entry
  // refers to nothing.
  if (!kind || !kind->references) return {};
  try {
    return kind->references(text, where);
  } catch (const std::exception& e) {
    // The text is passed on unchanged; unlike ReadAsset, nothing is put in front of it here.
    throw AssetError(e.what());
  }
}

// Cuts at the last dot of the file name, so "ui/a.b.png" gives "a.b". A name whose only dot comes
// first, such as ".png", is kept whole, so the object's name does not end up empty.
std::string AssetObjectName(const std::string& entryName) {
  std::size_t slash = entryName.rfind('/');
  std::string file = slash == std::string::npos ? entryName : entryName.substr(slash + 1);
  std::size_t dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

Ref<Object> ReadAsset(const std::string& entryName, std::vector<std::uint8_t> bytes, const std::string& where,
                      const AssetResolver& resolve) {
  const AssetKind* kind = AssetKinds::Find(Extension(entryName));
  Ref<Object> object;
  try {
    // `bytes` is moved into whichever branch runs and must not be used after this.
    object = kind ? kind->read(std::move(bytes), where, resolve) : MakeRef<TextAsset>(std::move(bytes));
  } catch (const AssetError&) {
    // Rethrown as it is, so the handler below does not wrap it again.
    throw;
  } catch (const std::exception& e) {
    // The kinds' own errors already name `where`; a library's message (a
    // number overflow from the JSON parser, an allocation failure) does not.
    std::string what = e.what();
    // rfind with position 0 can match only at the start, which makes this a prefix test: `where`
    // is added just when the message does not begin with it.
    if (what.rfind(where, 0) != 0) what = where + ": " + what;
    throw AssetError(what);
  }
  // Checked here once for every kind, so callers get an object or an exception, and SetName below
  // has something to act on.
  if (!object) throw AssetError(where + ": the reader produced nothing");
  // A shader is known by the name it declares ("UI/UIEffect"), as Shader::Find
  // and the materials made from it expect.
  if (!kind || !kind->keepsDeclaredName) object->SetName(AssetObjectName(entryName));
  return object;
}

}  // namespace engine
