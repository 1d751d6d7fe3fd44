#include "engine/asset_reader.h"

#include <string_view>

#include "engine/ascii.h"
#include "engine/bundle_archive.h"
#include "engine/config_asset.h"
#include "engine/font.h"
#include "engine/image_codec.h"
#include "engine/material.h"
#include "engine/shader.h"
#include "engine/sprite.h"
#include "engine/text_asset.h"
#include "engine/texture2d.h"

namespace engine {

namespace {

std::string Extension(const std::string& entryName) {
  std::size_t slash = entryName.rfind('/');
  std::size_t dot = entryName.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return AsciiLower(entryName.substr(dot + 1));
}

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Ref<Object> Build(const std::string& ext, std::vector<std::uint8_t> bytes, const std::string& where,
                  const AssetResolver& resolve) {
  if (ext == "png" || ext == "jpg" || ext == "jpeg") {
    // Mostly sprites and atlases: an edge sample must not blend in the
    // opposite edge. Scripts set Repeat where a texture tiles.
    Ref<Texture2D> texture = DecodeImage(bytes, where);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    return texture;
  }
  if (ext == "prefab") return ReadTemplate(AsText(bytes), where, resolve);
  if (ext == "mat") return Material::Parse(AsText(bytes), where, resolve);
  if (ext == "sprite") return Sprite::Parse(AsText(bytes), where, resolve);
  if (ext == "shader") {
    Ref<Shader> shader = Shader::Parse(AsText(bytes), where);
    Shader::Register(shader);
    return shader;
  }
  if (ext == "ttf" || ext == "otf") return Font::Parse(std::move(bytes), where);
  if (ext == "asset") return ConfigAsset::Parse(AsText(bytes), where);
  return MakeRef<TextAsset>(std::move(bytes));
}

}  // namespace

std::vector<std::string> AssetReferences(const std::string& entryName, std::string_view text, const std::string& where) {
  const std::string ext = Extension(entryName);
  try {
    if (ext == "prefab") return TemplateAssetReferences(text, where);
    if (ext == "mat") return Material::TextureReferences(text, where);
    if (ext == "sprite") return Sprite::TextureReferences(text, where);
  } catch (const std::exception& e) {
    throw AssetError(e.what());
  }
  return {};
}

std::string AssetObjectName(const std::string& entryName) {
  std::size_t slash = entryName.rfind('/');
  std::string file = slash == std::string::npos ? entryName : entryName.substr(slash + 1);
  std::size_t dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

Ref<Object> ReadAsset(const std::string& entryName, std::vector<std::uint8_t> bytes, const std::string& where,
                      const AssetResolver& resolve) {
  Ref<Object> object;
  try {
    object = Build(Extension(entryName), std::move(bytes), where, resolve);
  } catch (const AssetError&) {
    throw;
  } catch (const std::exception& e) {
    // The kinds' own errors already name `where`; a library's message (a
    // number overflow from the JSON parser, an allocation failure) does not.
    std::string what = e.what();
    if (what.rfind(where, 0) != 0) what = where + ": " + what;
    throw AssetError(what);
  }
  if (!object) throw AssetError(where + ": the reader produced nothing");
  // A shader is known by the name it declares ("UI/UIEffect"), as Shader::Find
  // and the materials made from it expect.
  if (!dynamic_cast<Shader*>(object.Get())) object->SetName(AssetObjectName(entryName));
  return object;
}

}  // namespace engine
